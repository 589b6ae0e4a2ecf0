#pragma once

// Words of characters in memory order on every machine: the first character
// is the word's lowest byte, whatever order the machine keeps its own words
// in. The one place that asks the machine's order: a word goes through
// memory as it is where the orders agree, and byte-swapped where they do
// not, which compilers turn into one load or store either way (built from
// single bytes with shifts instead, the formatter's overlapping stores came
// out byte by byte on x86-64).

#include <cstdint>
#include <cstring>

namespace number_conversion {

namespace little_endian_detail {

inline constexpr bool kMachineIsLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
static_assert(kMachineIsLittleEndian || __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__,
              "a machine keeps its words in one of the two orders");

inline std::uint64_t FromOrTo64(std::uint64_t word) {
  return kMachineIsLittleEndian ? word : __builtin_bswap64(word);
}

inline std::uint32_t FromOrTo32(std::uint32_t word) {
  return kMachineIsLittleEndian ? word : __builtin_bswap32(word);
}

inline std::uint16_t FromOrTo16(std::uint16_t word) {
  return kMachineIsLittleEndian ? word : __builtin_bswap16(word);
}

}  // namespace little_endian_detail

inline std::uint64_t LoadLittleEndian64(const char* s) {
  std::uint64_t word;
  std::memcpy(&word, s, sizeof word);
  return little_endian_detail::FromOrTo64(word);
}

inline std::uint32_t LoadLittleEndian32(const char* s) {
  std::uint32_t word;
  std::memcpy(&word, s, sizeof word);
  return little_endian_detail::FromOrTo32(word);
}

inline void StoreLittleEndian16(char* out, std::uint16_t chars) {
  const std::uint16_t word = little_endian_detail::FromOrTo16(chars);
  std::memcpy(out, &word, sizeof word);
}

inline void StoreLittleEndian64(char* out, std::uint64_t chars) {
  const std::uint64_t word = little_endian_detail::FromOrTo64(chars);
  std::memcpy(out, &word, sizeof word);
}

}  // namespace number_conversion
