// ParseNumber on arbitrary bytes. Beyond not crashing, every answer must
// keep the reader's promises, and an accepted value must survive the
// round trip through its field text where the round trip is promised.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "number_text.h"

namespace {

std::uint64_t BitsOf(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

void Require(bool condition) {
  if (!condition) std::abort();
}

// A shown text's magnitude as its 15 significant digits and decimal
// exponent, so that texts compare as numbers without being read.
struct Magnitude {
  int exponent = 0;
  char digits[16] = "000000000000000";
};

Magnitude MagnitudeOf(std::string_view text) {
  Magnitude m;
  int written_exponent = 0;
  const std::size_t e = text.find('e');
  if (e != std::string_view::npos) {
    const std::string_view exp = text.substr(e + 2);
    for (char c : exp) written_exponent = written_exponent * 10 + (c - '0');
    if (text[e + 1] == '-') written_exponent = -written_exponent;
    text = text.substr(0, e);
  }
  int count = 0;
  int point = -1;
  int first = -1;
  int position = 0;
  for (char c : text) {
    if (c == '.') {
      point = position;
      continue;
    }
    if (c < '0' || c > '9') continue;
    if (first < 0 && c != '0') first = position;
    if (first >= 0 && count < 15) m.digits[count++] = c;
    ++position;
  }
  if (point < 0) point = position;
  m.exponent = point - first - 1 + written_exponent;
  return m;
}

bool NotBelow(const Magnitude& a, const Magnitude& b) {
  if (a.exponent != b.exponent) return a.exponent > b.exponent;
  return std::strcmp(a.digits, b.digits) >= 0;
}

// The round trip holds for texts from "2.22507385850721e-308" to
// "1.79769313486231e+308" in magnitude, and for "0".
bool RoundTripPromised(std::string_view text) {
  if (text == "0") return true;
  if (text[0] == '-') text.remove_prefix(1);
  const Magnitude m = MagnitudeOf(text);
  return NotBelow(m, MagnitudeOf("2.22507385850721e-308")) &&
         NotBelow(MagnitudeOf("1.79769313486231e+308"), m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = ParseNumber(text);

  // Only the first 31 bytes count.
  const auto cut = ParseNumber(text.substr(0, 31));
  Require(value.has_value() == cut.has_value());
  if (!value) return 0;
  Require(BitsOf(*value) == BitsOf(*cut));

  // Never a NaN or a subnormal; a zero only as +0.0 from a text whose lead
  // character (after spaces and tabs) is "0".
  const double v = *value;
  Require(v == v);
  const double magnitude = v < 0 ? -v : v;
  Require(magnitude == 0.0 || magnitude >= 0x1p-1022);
  if (v == 0.0) {
    Require(BitsOf(v) == 0);
    const std::size_t lead = text.substr(0, 31).find_first_not_of(" \t");
    Require(lead != std::string_view::npos && text[lead] == '0');
  }

  const NumberText shown = FormatNumber(v);
  Require(shown.length <= 22);
  const bool finite = magnitude <= 0x1.fffffffffffffp+1023;
  if (finite && RoundTripPromised(shown.view())) {
    const auto again = ParseNumber(shown.view());
    Require(again.has_value());
    const NumberText reshown = FormatNumber(*again);
    Require(reshown.view() == shown.view());
  }
  return 0;
}
