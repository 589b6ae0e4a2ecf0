#pragma once

#include <cassert>
#include <cstdint>

#include "fifteen_digits.h"

namespace number_conversion {

// Input: scaled = floor(m * 10^(17 - estimate)) for a magnitude m with
// floor(log10 m) equal to estimate or estimate + 1, so 10^17 <= scaled < 2 * 10^18
// (or scaled + 1 = 10^17 where a cut power of ten fell just short).
// Output: m's fifteen shown digits and its decimal exponent after both cuts.
inline FifteenDigits RoundScaled(std::uint64_t scaled, int estimate) {
  constexpr std::uint64_t kTen14 = 100'000'000'000'000u;
  constexpr std::uint64_t kTen15 = 10 * kTen14;
  constexpr std::uint64_t kTen18 = 1000 * kTen15;
  assert(scaled + 1 >= kTen18 / 10 && scaled < 2 * kTen18);

  // Both cuts as one formula on the eighteen cut digits s:
  // - seventeen digits, half up: floor((s + 5) / 10). The rest beyond the 17th
  //   digit is at least one half of its unit exactly when the 18th digit is 5
  //   or more, so the cut digits decide it and there is no tie to settle;
  // - fifteen digits from the 16th digit alone: adding 50 before dropping two
  //   more digits carries exactly when the 16th digit is 5 or more, whatever
  //   the 17th. After a 17th-digit carry into the 16th this raises the 15th
  //   digit although the exact rest was below one half (digits ...49 after
  //   the 15th).
  // floor((floor((s + 5) / 10) + 50) / 100) = floor((s + 505) / 1000).
  // With nineteen digits (the estimate one short) s is first cut to eighteen,
  // floor(s / 10), which folds in the same way: floor((s + 5050) / 10^4).
  // Both are computed and one is picked by a mask: which one applies follows
  // the digits of m, which a branch could not predict.
  const std::uint64_t nineteen = scaled >= kTen18 ? 1 : 0;
  const std::uint64_t from_eighteen = (scaled + 505) / 1000;
  const std::uint64_t from_nineteen = (scaled + 5050) / 10000;
  std::uint64_t digits = from_eighteen ^ ((from_eighteen ^ from_nineteen) & (0 - nineteen));
  int exponent = estimate + static_cast<int>(nineteen);
  // A carry out of d1 leaves 1 followed by zeros, one place up.
  if (digits == kTen15) {
    digits = kTen14;
    ++exponent;
  }
  return {digits, exponent};
}

}  // namespace number_conversion
