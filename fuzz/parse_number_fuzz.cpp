// ParseNumber on arbitrary bytes, each text and its 31-byte cut in a heap
// block of exactly its size. Beyond not crashing, every answer must
// keep the reader's promises, and an accepted value must survive the
// round trip through its field text where the round trip is promised.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "format_number.h"
#include "parse_exactly_sized.h"
#include "round_trip.h"

namespace {

using number_conversion::FormatNumber;

std::uint64_t BitsOf(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = ParseExactlySized(text);

  // Only the first 31 bytes count.
  const auto cut = ParseExactlySized(text.substr(0, 31));
  fuzz::Require(value.has_value() == cut.has_value());
  if (!value) return 0;
  fuzz::Require(BitsOf(*value) == BitsOf(*cut));

  // Never a NaN or a subnormal; a zero only as +0.0 from a text whose lead
  // character (after spaces and tabs) is "0".
  const double v = *value;
  fuzz::Require(v == v);
  const double magnitude = v < 0 ? -v : v;
  fuzz::Require(magnitude == 0.0 || magnitude >= 0x1p-1022);
  if (v == 0.0) {
    fuzz::Require(BitsOf(v) == 0);
    const std::size_t lead = text.substr(0, 31).find_first_not_of(" \t");
    fuzz::Require(lead != std::string_view::npos && text[lead] == '0');
  }

  fuzz::RequireShownTextHolds(FormatNumber(v));
  return 0;
}
