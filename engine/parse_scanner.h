#pragma once

// The reader's scanner: the 31-byte cut, the white space before and after,
// the grammar [sign] mantissa [exponent], and the mantissa's digits gathered
// eight at a time. Inline, so that the whole of a short number stays in
// registers on its way to the ladder.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "little_endian.h"
#include "uint128.h"

namespace number_conversion {

// Only the first 31 bytes of a field are ever read.
inline constexpr std::size_t kReadLimit = 31;
// Up to this many digits, the digits read as one integer modulo 2^64 are
// exact (10^19 - 1 < 2^64).
inline constexpr int kExactDigits = 19;
// Digits beyond this many significant ones only move the decimal point; the
// first of them rounds the last kept digit half up.
inline constexpr int kKeptDigits = 24;
// The written exponent is clamped here, far outside any finite non-zero
// result, so that any number of exponent digits stays in range.
inline constexpr int kExponentClamp = 100000;

// A number as the text writes it. The mantissa's digits are
// [integer, integer + integer_count) and [fraction, fraction +
// fraction_count), leading zeros included; digits_mod_2_64 is all of them
// read as one integer modulo 2^64.
struct ScannedNumber {
  const char* lead;  // the first character after spaces and tabs, for the zero rule
  const char* integer;
  const char* fraction;
  int integer_count;
  int fraction_count;
  int written_exponent;
  std::uint64_t sign_bit;  // 2^63 for a "-", a whole word so that it never spills as a byte
  std::uint64_t digits_mod_2_64;
};

namespace scanner_detail {

inline constexpr std::uint64_t kAllZeroChars = 0x3030303030303030u;

// The scanner's only loads of more than a byte, the first byte lowest on
// every machine.
inline std::uint64_t Load8(const char* s) {
  return LoadLittleEndian64(s);
}

inline std::uint64_t Load4(const char* s) {
  return LoadLittleEndian32(s);
}

// The digit's value, or 10 or more for any other byte.
inline unsigned DigitValue(char c) {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
}

inline bool IsDigit(char c) {
  return DigitValue(c) <= 9;
}

// Reads the digits from p on, one at a time, into value (modulo 2^64);
// returns their end.
inline const char* ReadDigitsOneByOne(const char* p, const char* end, std::uint64_t& value) {
  for (; p != end; ++p) {
    const unsigned digit = DigitValue(*p);
    if (digit > 9) break;
    value = value * 10 + digit;
  }
  return p;
}

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Tab, line feed, vertical tab, form feed, carriage return and space.
inline bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The value of eight digit values (0..9), one a byte, the first byte most
// significant: pairs in one multiply, then the pairs of pairs and the halves
// in two multiplies that run side by side.
inline std::uint64_t CombineEight(std::uint64_t v) {
  v = v * 10 + (v >> 8);  // 2-digit values in bytes 0, 2, 4, 6
  constexpr std::uint64_t kLowPairs = 0x000000FF000000FFu;
  constexpr std::uint64_t kPairScale = 100 + (std::uint64_t{1000000} << 32);
  constexpr std::uint64_t kQuadScale = 1 + (std::uint64_t{10000} << 32);
  return (((v & kLowPairs) * kPairScale) + (((v >> 16) & kLowPairs) * kQuadScale)) >> 32;
}

// The value of the eight ASCII digits at s.
inline std::uint64_t ReadEightDigits(const char* s) {
  return CombineEight(Load8(s) - kAllZeroChars);
}

// 10^0 .. 10^19, every power a 64-bit digit count can need.
inline constexpr std::uint64_t kPow10U64[kExactDigits + 1] = {1,
                                                              10,
                                                              100,
                                                              1000,
                                                              10000,
                                                              100000,
                                                              1000000,
                                                              10000000,
                                                              100000000,
                                                              1000000000,
                                                              10000000000,
                                                              100000000000,
                                                              1000000000000,
                                                              10000000000000,
                                                              100000000000000,
                                                              1000000000000000,
                                                              10000000000000000,
                                                              100000000000000000,
                                                              1000000000000000000,
                                                              10000000000000000000u};

// The high bit of every byte of x = bytes ^ kAllZeroChars that is no digit:
// after the xor a digit byte is 0..9, and adding 0x76 sets the high bit of
// every byte of 10 or more (a carry only reaches bytes after a flagged one),
// so the lowest flag is the first byte that is no digit.
inline std::uint64_t NonDigitFlags(std::uint64_t x) {
  return ((x + 0x7676767676767676u) | x) & 0x8080808080808080u;
}

// Adds the count (0..7) digits at the bottom of x to value: they are moved
// to the top behind zero digits and combined at once, with two shifts so
// that no digits at all shift x out whole.
inline std::uint64_t AppendDigits(std::uint64_t value, std::uint64_t x, int count) {
  return value * kPow10U64[count] + CombineEight((x << (56 - 8 * count)) << 8);
}

// Reads the digits from p on into value (modulo 2^64); returns their end.
// While eight bytes remain, each load either holds eight digits or ends the
// run at its lowest flag.
__attribute__((always_inline)) inline const char* ReadDigits(const char* p, const char* end,
                                                             std::uint64_t& value) {
  while (end - p >= 8) {
    const std::uint64_t x = Load8(p) ^ kAllZeroChars;
    const std::uint64_t flags = NonDigitFlags(x);
    if (flags != 0) {
      const int count = __builtin_ctzll(flags) >> 3;  // 0..7
      value = AppendDigits(value, x, count);
      return p + count;
    }
    value = value * 100000000 + CombineEight(x);
    p += 8;
  }
  return ReadDigitsOneByOne(p, end, value);
}

// Four zero bytes, loaded in place of a text too short for four of its own.
inline constexpr char kFourZeros[4] = {};

// A text of 1 to 7 bytes as one word, the first byte lowest and zeros
// after the text, so that its runs of digits are read in one step however
// few remain. The first four and the last four bytes cover four to seven
// (where they overlap, the same bytes land on each other), the first, the
// middle and the last byte cover one to three; all are loaded, the four-byte
// loads from kFourZeros below four bytes, so that no length costs a branch.
inline std::uint64_t ShortTextWord(const char* text, std::size_t size) {
  assert(size >= 1 && size < 8);
  const bool four = size >= 4;
  const std::uint64_t first_four = Load4(four ? text : kFourZeros);
  const std::uint64_t last_four = Load4(four ? text + size - 4 : kFourZeros);
  const auto byte = [text](std::size_t i) {
    return std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  };
  return first_four | last_four << (8 * (four ? size - 4 : 0)) | byte(0) | byte(size / 2) |
         byte(size - 1);
}

// Reads the digits from p on into value, for a short text starting at start
// and held in word; returns their end. At most seven bytes remain, and a
// zero byte after them, so the run ends within the word: no branch on its
// length.
inline const char* ReadShortDigits(const char* p, const char* start, std::uint64_t word,
                                   std::uint64_t& value) {
  const auto skipped = static_cast<unsigned>(p - start);  // 0..7
  const std::uint64_t x = (word >> (8 * skipped)) ^ kAllZeroChars;
  const int count = __builtin_ctzll(NonDigitFlags(x)) >> 3;
  value = AppendDigits(value, x, count);
  return p + count;
}

// exponent: letter [sign] digits. A letter without digits after it (and its
// sign) is no part of the number, so p comes back unchanged.
inline const char* ReadExponent(const char* p, const char* end, int& exponent) {
  const char letter = static_cast<char>(*p | 0x20);  // "E" and "D" as "e" and "d"
  if (letter != 'e' && letter != 'd') return p;
  const char* q = p + 1;
  if (q != end && (*q == '+' || *q == '-')) ++q;
  const bool negative = q[-1] == '-';  // the sign, or the letter when there is none
  const char* const digits = q;
  int value = 0;
  for (; q != end && IsDigit(*q); ++q) {
    value = std::min(value * 10 + (*q - '0'), kExponentClamp);
  }
  if (q == digits) return p;
  exponent = (negative ? -1 : 1) * value;
  return q;
}

}  // namespace scanner_detail

// Scans a field's text. False when it is refused whatever its value: no
// mantissa digit, or text left after the number and its spaces and tabs.
__attribute__((always_inline)) inline bool ScanNumber(std::string_view text, ScannedNumber& out) {
  using namespace scanner_detail;
  const std::size_t size = text.size() < kReadLimit ? text.size() : kReadLimit;
  if (size == 0) return false;  // the empty text reads as zero, with no lead "0"
  // Typed numbers are mostly this short, and their runs of digits of any
  // length: read from the text's word, a run costs no branch on its length.
  const char* p = text.data();
  const char* const end = p + size;
  const bool short_text = size < 8;
  const std::uint64_t short_word = short_text ? ShortTextWord(p, size) : 0;
  const char* const start = p;
  out.lead = p;
  // number: [sign] mantissa [exponent], then spaces and tabs to the end.
  // The white space lies at or below " ", so one test passes a number with
  // nothing before it.
  if (__builtin_expect(static_cast<unsigned char>(*p) <= ' ', 0)) {
    while (p != end && IsBlank(*p)) ++p;
    out.lead = p;
    while (p != end && IsWhiteSpace(*p)) ++p;
    if (p == end) return false;
  }
  // The sign by arithmetic, not a branch: numbers of both signs come in any
  // order.
  const bool minus = *p == '-';
  out.sign_bit = static_cast<std::uint64_t>(minus) << 63;
  p += static_cast<int>(minus) | static_cast<int>(*p == '+');
  std::uint64_t digits = 0;
  out.integer = p;
  p = short_text ? ReadShortDigits(p, start, short_word, digits)
                 : ReadDigitsOneByOne(p, end, digits);
  out.integer_count = static_cast<int>(p - out.integer);
  out.fraction = p;
  out.fraction_count = 0;
  if (p != end && *p == '.') {
    out.fraction = ++p;
    p = short_text ? ReadShortDigits(p, start, short_word, digits) : ReadDigits(p, end, digits);
    out.fraction_count = static_cast<int>(p - out.fraction);
  }
  // mantissa: digits ["." digits*] | "." digits
  if (__builtin_expect(out.integer_count + out.fraction_count == 0, 0)) return false;
  out.digits_mod_2_64 = digits;
  out.written_exponent = 0;
  if (p != end) {
    p = ReadExponent(p, end, out.written_exponent);
    if (__builtin_expect(p != end, 0)) {
      while (p != end && IsBlank(*p)) ++p;
      if (p != end) return false;
    }
  }
  return true;
}

// The first n significant digits of a mantissa, and where they stop: the
// value is digits * 10^exponent when no digit is dropped, and lies in
// [digits, digits + 1] * 10^exponent in any case, the 25th-digit rule
// included (it can carry the kept digits up to exactly digits + 1).
struct LeadingDigits {
  std::uint64_t digits;
  int exponent;
};

// The significant digits, the second span following the first in reading
// order. Gives the leading kKeptDigits of them with the next one rounding
// them half up, or the leading kExactDigits alone.
class SignificantDigits {
 public:
  // The mantissa's two spans as ScannedNumber has them.
  SignificantDigits(const char* integer, int integer_count, const char* fraction,
                    int fraction_count, int written_exponent)
      : first_(integer),
        first_count_(integer_count),
        second_(fraction),
        second_count_(fraction_count),
        exponent_(written_exponent - fraction_count) {
    while (first_count_ > 0 && *first_ == '0') Advance(first_, first_count_, 1);
    if (first_count_ == 0) {
      while (second_count_ > 0 && *second_ == '0') Advance(second_, second_count_, 1);
    }
  }

  int Count() const { return first_count_ + second_count_; }

  // The first n <= kExactDigits significant digits, and the exponent that
  // goes with them; the others only move the point.
  LeadingDigits Leading(int n) {
    const int dropped = Count() - n;
    const std::uint64_t digits = Take(n);
    return {digits, exponent_ + dropped};
  }

  // The kKeptDigits digits the value is made of, the next one rounding them
  // half up (kKeptDigits nines carry into 10^kKeptDigits), as
  // digits * 10^exponent.
  void Kept(Uint128& digits, int& exponent) {
    const int kept = Count() < kKeptDigits ? Count() : kKeptDigits;
    const int dropped = Count() - kept;
    const int tail = kept > kExactDigits ? kept - kExactDigits : 0;
    const std::uint64_t head = Take(kept - tail);
    digits = Multiply64(head, scanner_detail::kPow10U64[tail]) + Take(tail);
    if (dropped > 0 && Next() >= '5') ++digits;
    exponent = exponent_ + dropped;
  }

 private:
  static void Advance(const char*& p, int& count, int n) {
    p += n;
    count -= n;
  }

  // The value of the n <= kExactDigits ASCII digits at s.
  static std::uint64_t Value(const char* s, int n) {
    assert(n >= 0 && n <= kExactDigits);
    using scanner_detail::ReadEightDigits;
    std::uint64_t value = 0;
    for (; n >= 8; n -= 8, s += 8) value = value * 100000000 + ReadEightDigits(s);
    for (; n > 0; --n, ++s) value = value * 10 + static_cast<std::uint64_t>(*s - '0');
    return value;
  }

  // The value of the next n <= kExactDigits digits.
  std::uint64_t Take(int n) {
    assert(n >= 0 && n <= kExactDigits && n <= Count());
    const int from_first = n < first_count_ ? n : first_count_;
    std::uint64_t value = Value(first_, from_first);
    Advance(first_, first_count_, from_first);
    const int from_second = n - from_first;
    if (from_second > 0) {
      value = value * scanner_detail::kPow10U64[from_second] + Value(second_, from_second);
      Advance(second_, second_count_, from_second);
    }
    return value;
  }

  char Next() const { return first_count_ > 0 ? *first_ : *second_; }

  const char* first_;
  int first_count_;
  const char* second_;
  int second_count_;
  int exponent_;  // of the last digit written
};

}  // namespace number_conversion
