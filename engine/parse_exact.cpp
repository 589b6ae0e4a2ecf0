#include "parse_exact.h"

#include <cassert>

#include "bignum.h"
#include "pow5_table.h"

namespace number_conversion {

int CompareWithHalfway(Uint128 digits, int exponent10, std::uint64_t odd, int exponent2) {
  assert(HighHalf(digits) < (std::uint64_t{1} << 16));
  assert(exponent10 >= kPow5MinExponent && exponent10 <= kPow5MaxExponent);
  assert(odd < (std::uint64_t{1} << 54));
  Bignum decimal(digits);
  Bignum halfway(odd);
  // digits * 5^e10 * 2^e10 against odd * 2^e2: the power of five joins the
  // side where it is a factor, then the smaller power of two is cancelled.
  int pow2_decimal = exponent10;
  int pow2_halfway = exponent2;
  if (exponent10 >= 0) {
    decimal.MultiplyByPow5(exponent10);
  } else {
    halfway.MultiplyByPow5(-exponent10);
    pow2_halfway -= exponent10;
    pow2_decimal = 0;
  }
  if (pow2_decimal >= pow2_halfway) {
    decimal.ShiftLeft(pow2_decimal - pow2_halfway);
  } else {
    halfway.ShiftLeft(pow2_halfway - pow2_decimal);
  }
  return Compare(decimal, halfway);
}

}  // namespace number_conversion
