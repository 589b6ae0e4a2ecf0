/*
 * Tests for one exact bit pattern first, then classes by fraction, then picks by sign; the views
 * returned point at string literals, so they stay valid.
 */
#include "format_non_finite.h"

#include "double_layout.h"

namespace number_conversion {
namespace {

struct SpecialTexts {
  std::string_view positive;
  std::string_view negative;
};

constexpr SpecialTexts kInfinity = {"1.#INF", "-1.#INF"};
constexpr SpecialTexts kQuietNan = {"1.#QNAN", "-1.#QNAN"};
constexpr SpecialTexts kSignallingNan = {"1.#SNAN", "-1.#SNAN"};
constexpr std::string_view kIndefiniteText = "-1.#IND";

}  // namespace

std::string_view NonFiniteText(std::uint64_t bits) {
  // Must come first: the classes below would give this pattern another text.
  if (bits == kIndefiniteBits) {
    return kIndefiniteText;
  }
  const std::uint64_t fraction = bits & kFractionMask;
  // Exponent bits go unchecked, so 1.0, whose fraction is zero, would give "1.#INF".
  const SpecialTexts& texts = fraction == 0                 ? kInfinity
                              : (fraction & kQuietBit) != 0 ? kQuietNan
                                                            : kSignallingNan;
  return (bits & kSignBit) != 0 ? texts.negative : texts.positive;
}

}  // namespace number_conversion
