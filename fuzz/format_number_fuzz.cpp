// FormatNumber on arbitrary 8-byte bit patterns. Beyond not crashing: no text
// is longer than 22 ASCII characters, and every text in the range the reader
// keeps (normal magnitudes short of the largest) reads back and shows again
// as the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "number_text.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// A text's magnitude as its decimal exponent and its significant digits
// padded to 15, so texts compare as numbers without being read.
struct Magnitude {
  int exponent = 0;
  char digits[16] = "000000000000000";
};

Magnitude MagnitudeOf(std::string_view text) {
  Magnitude m;
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t e = text.find('e');
  std::string_view mantissa = text.substr(0, e);
  int point = static_cast<int>(mantissa.find('.'));
  if (point < 0) point = static_cast<int>(mantissa.size());
  int first = -1;  // position of the first nonzero digit
  std::size_t count = 0;
  for (std::size_t i = 0; i < mantissa.size(); ++i) {
    const char c = mantissa[i];
    if (c == '.') continue;
    if (first < 0 && c == '0') continue;
    if (first < 0) first = static_cast<int>(i);
    if (count < 15) m.digits[count++] = c;
  }
  // Digits before the point, counted from the first nonzero one.
  m.exponent = first < point ? point - first - 1 : point - first;
  if (e != std::string_view::npos) {
    const std::string_view exponent = text.substr(e + 2);
    int value = 0;
    for (const char c : exponent) value = value * 10 + (c - '0');
    m.exponent += text[e + 1] == '-' ? -value : value;
  }
  return m;
}

int Compare(const Magnitude& a, const Magnitude& b) {
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  return std::memcmp(a.digits, b.digits, 15);
}

const Magnitude kLowest = MagnitudeOf("2.22507385850721e-308");
const Magnitude kHighest = MagnitudeOf("1.79769313486231e+308");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  double value = 0;
  std::memcpy(&value, data, sizeof value);

  const NumberText text = FormatNumber(value);
  Require(text.length >= 1 && text.length <= 22);
  for (std::size_t i = 0; i < text.length; ++i) {
    Require(static_cast<unsigned char>(text.chars[i]) < 0x80);
  }

  const std::string_view shown = text.view();
  if (shown == "0") {
    const std::optional<double> read = ParseNumber(shown);
    Require(read.has_value() && *read == 0);
    Require(FormatNumber(*read).view() == shown);
    return 0;
  }
  if (shown.find('#') != std::string_view::npos) return 0;  // infinities and NaNs
  const Magnitude magnitude = MagnitudeOf(shown);
  if (Compare(magnitude, kLowest) < 0 || Compare(magnitude, kHighest) > 0) return 0;
  const std::optional<double> read = ParseNumber(shown);
  Require(read.has_value());
  Require(FormatNumber(*read).view() == shown);
  return 0;
}
