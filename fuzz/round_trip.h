#pragma once

// What both fuzz targets require of a shown text: the round trip through a
// field. Texts from "2.22507385850721e-308" to "1.79769313486231e+308" in
// magnitude, and "0", read back, and the value read shows the same text.

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "format_number.h"
#include "parse_exactly_sized.h"

namespace fuzz {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

// A shown text's magnitude as its decimal exponent and its 15 significant
// digits, so texts compare as numbers without being read.
struct Magnitude {
  int exponent = 0;
  char digits[16] = "000000000000000";
};

inline Magnitude MagnitudeOf(std::string_view text) {
  Magnitude m;
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  int written_exponent = 0;
  const std::size_t e = text.find('e');
  if (e != std::string_view::npos) {
    for (const char c : text.substr(e + 2)) written_exponent = written_exponent * 10 + (c - '0');
    if (text[e + 1] == '-') written_exponent = -written_exponent;
    text = text.substr(0, e);
  }
  int count = 0;
  int point = -1;
  int first = -1;
  int position = 0;
  for (const char c : text) {
    if (c == '.') {
      point = position;
      continue;
    }
    if (first < 0 && c != '0') first = position;
    if (first >= 0 && count < 15) m.digits[count++] = c;
    ++position;
  }
  if (point < 0) point = position;
  m.exponent = point - first - 1 + written_exponent;
  return m;
}

inline bool NotBelow(const Magnitude& a, const Magnitude& b) {
  if (a.exponent != b.exponent) return a.exponent > b.exponent;
  return std::strcmp(a.digits, b.digits) >= 0;
}

inline bool RoundTripPromised(std::string_view shown) {
  if (shown == "0") return true;
  if (shown.find('#') != std::string_view::npos) return false;  // infinities and NaNs
  const Magnitude m = MagnitudeOf(shown);
  return NotBelow(m, MagnitudeOf("2.22507385850721e-308")) &&
         NotBelow(MagnitudeOf("1.79769313486231e+308"), m);
}

// Checks the length bound, and the round trip where it is promised.
inline void RequireShownTextHolds(const number_conversion::NumberText& shown) {
  Require(shown.length >= 1 && shown.length <= number_conversion::NumberText::kMaxLength);
  if (!RoundTripPromised(shown.view())) return;
  const std::optional<double> read = ParseExactlySized(shown.view());
  Require(read.has_value());
  Require(number_conversion::FormatNumber(*read).view() == shown.view());
}

}  // namespace fuzz
