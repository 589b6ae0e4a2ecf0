#include "format_rounding.h"

namespace number_conversion {
namespace {

constexpr std::uint64_t kTen14 = 100'000'000'000'000u;
constexpr std::uint64_t kTen15 = 10 * kTen14;
constexpr std::uint64_t kTen16 = 10 * kTen15;
constexpr std::uint64_t kTen17 = 10 * kTen16;
constexpr std::uint64_t kTen18 = 10 * kTen17;

}  // namespace

FifteenDigits RoundScaled(std::uint64_t scaled, int estimate) {
  // Eighteen digits, cut: floor(floor(x) / 10) == floor(x / 10), so dividing the
  // cut value loses nothing when the estimate was one short.
  std::uint64_t digits = scaled;
  int exponent = estimate;
  if (digits >= kTen18) {
    digits /= 10;
    ++exponent;
  }

  // Seventeen digits, half up. The rest beyond the 17th digit is at least one
  // half of its unit exactly when the 18th digit is 5 or more, so the cut
  // eighteen digits decide it and there is no tie to settle.
  digits = digits / 10 + (digits % 10 >= 5 ? 1 : 0);
  if (digits == kTen17) {
    digits = kTen16;
    ++exponent;
  }

  // Fifteen digits from the 16th digit alone; the 17th plays no part. After a
  // 17th-digit carry into the 16th, this can raise the 15th digit although the
  // exact rest was below one half (digits ...49 after the 15th).
  digits = digits / 100 + ((digits / 10) % 10 >= 5 ? 1 : 0);
  if (digits == kTen15) {
    digits = kTen14;
    ++exponent;
  }
  return {digits, exponent};
}

}  // namespace number_conversion
