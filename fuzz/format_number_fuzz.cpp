// FormatNumber on arbitrary 8-byte bit patterns. Beyond not crashing: no text
// is longer than NumberText::kMaxLength ASCII characters, and every text in the range the reader
// keeps (normal magnitudes short of the largest) reads back and shows again
// as the same text.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "format_number.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  double value = 0;
  std::memcpy(&value, data, sizeof value);

  const number_conversion::NumberText text = number_conversion::FormatNumber(value);
  for (std::size_t i = 0; i < text.length; ++i) {
    fuzz::Require(static_cast<unsigned char>(text.chars[i]) < 0x80);
  }
  fuzz::RequireShownTextHolds(text);
  return 0;
}
