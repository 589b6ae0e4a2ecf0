#pragma once

// ParseNumber on a copy of a text in a heap block of exactly its size, with
// nothing after it, so that AddressSanitizer reports any read past the text's
// end (a NUL-terminated string, a view into a longer buffer or a text object
// with room after it would hide one). Shared by the tests and the fuzz
// targets.

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "parse_number.h"

inline std::optional<double> ParseExactlySized(std::string_view text) {
  // The text ends where the block ends; an empty text sits just past a
  // one-byte block, as AddressSanitizer does not guard a block of none.
  const std::size_t size = text.empty() ? 1 : text.size();
  const std::unique_ptr<char[]> block(new char[size]);
  char* const start = block.get() + (size - text.size());
  if (!text.empty()) std::memcpy(start, text.data(), text.size());
  return number_conversion::ParseNumber(std::string_view(start, text.size()));
}
