// The fixed-point logarithms against exact powers over the whole range each
// one claims.
#include "log_estimates.h"

#include <gtest/gtest.h>

#include <vector>

#include "oracle_big_int.h"

namespace {

using number_conversion::FloorLog10Pow2;
using number_conversion::FloorLog2Pow10;

// base^0 .. base^count, each from the one before.
std::vector<OracleBigInt> Powers(std::uint32_t base, int count) {
  std::vector<OracleBigInt> powers{OracleBigInt(1)};
  for (int i = 1; i <= count; ++i) {
    powers.push_back(powers.back());
    powers.back() *= OracleBigInt(base);
  }
  return powers;
}

// floor(n * log_b(a)) = x means b^x <= a^n < b^(x + 1); for negative n the
// powers move across: b^-x-1 < a^-n <= b^-x (a^n is never a power of b).
void ExpectFloorLog(int n, int x, const std::vector<OracleBigInt>& a_powers,
                    const std::vector<OracleBigInt>& b_powers) {
  const auto at = [](const std::vector<OracleBigInt>& p, int i) -> const OracleBigInt& {
    return p.at(static_cast<std::size_t>(i));
  };
  if (n >= 0) {
    ASSERT_GE(x, 0);
    EXPECT_LE(Compare(at(b_powers, x), at(a_powers, n)), 0);
    EXPECT_LT(Compare(at(a_powers, n), at(b_powers, x + 1)), 0);
  } else {
    ASSERT_LT(x, 0);
    EXPECT_LT(Compare(at(b_powers, -x - 1), at(a_powers, -n)), 0);
    EXPECT_LT(Compare(at(a_powers, -n), at(b_powers, -x)), 0);
  }
}

TEST(LogEstimates, FloorLog10Pow2OverItsWholeRange) {
  constexpr int kRange = 2620;
  const std::vector<OracleBigInt> twos = Powers(2, kRange);
  const std::vector<OracleBigInt> tens = Powers(10, kRange * 31 / 100 + 2);
  for (int e = -kRange; e <= kRange; ++e) {
    SCOPED_TRACE(e);
    ExpectFloorLog(e, FloorLog10Pow2(e), twos, tens);
  }
}

TEST(LogEstimates, FloorLog2Pow10OverItsWholeRange) {
  constexpr int kRange = 1233;
  const std::vector<OracleBigInt> tens = Powers(10, kRange);
  const std::vector<OracleBigInt> twos = Powers(2, kRange * 333 / 100 + 2);
  for (int k = -kRange; k <= kRange; ++k) {
    SCOPED_TRACE(k);
    ExpectFloorLog(k, FloorLog2Pow10(k), tens, twos);
  }
}

}  // namespace
