#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decimal_to_binary.h"
#include "number_text.h"

namespace {

// Only the first 31 bytes of a field are ever read.
constexpr std::size_t kReadLimit = 31;
// Digits beyond this many significant ones only move the decimal point; the
// first of them rounds the last kept digit half up.
constexpr int kKeptDigits = 24;
// The kept digits split into a 64-bit head and a tail of at most 5 digits.
constexpr int kHeadDigits = 19;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
// Tab, line feed, vertical tab, form feed, carriage return and space.
bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsExponentLetter(char c) {
  return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}
int DigitValue(char c) {
  return c - '0';
}

// The mantissa's digits as written, without the point: at most 31.
struct MantissaDigits {
  char chars[kReadLimit] = {};
  int count = 0;
  int fraction_count = 0;
};

const char* CopyDigits(const char* p, const char* end, MantissaDigits& digits) {
  for (; p != end && IsDigit(*p); ++p) digits.chars[digits.count++] = *p;
  return p;
}

// mantissa: digits ["." digits*] | "." digits. Returns the end of the
// mantissa, or nullptr when there is none.
const char* ReadMantissa(const char* p, const char* end, MantissaDigits& digits) {
  const char* after_integer = CopyDigits(p, end, digits);
  const bool has_integer = after_integer != p;
  if (after_integer == end || *after_integer != '.') return has_integer ? after_integer : nullptr;
  const int integer_count = digits.count;
  const char* after_fraction = CopyDigits(after_integer + 1, end, digits);
  digits.fraction_count = digits.count - integer_count;
  if (!has_integer && digits.fraction_count == 0) return nullptr;
  return after_fraction;
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the eight-digit step reads bytes in order");

// The value of eight ASCII digits, first digit most significant: pairs,
// then quads, then the whole, each step one multiply over all lanes.
std::uint64_t EightDigits(const char* s) {
  std::uint64_t v;
  std::memcpy(&v, s, sizeof v);
  v -= 0x3030303030303030u;
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;         // 2-digit lanes
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFu;       // 4-digit lanes
  return (v * 10000 + (v >> 32)) & 0x00000000FFFFFFFFu;  // 8 digits
}

// The value of n <= 19 ASCII digits.
std::uint64_t DigitsValue(const char* s, int n) {
  std::uint64_t value = 0;
  for (; n >= 8; n -= 8, s += 8) value = value * 100000000 + EightDigits(s);
  for (; n > 0; --n, ++s) value = value * 10 + static_cast<std::uint64_t>(DigitValue(*s));
  return value;
}

constexpr std::uint64_t kPow10U64[] = {1, 10, 100, 1000, 10000, 100000};

// The significant digits are the written ones after the leading zeros; the
// first 24 are kept, the 25th rounds them half up (24 nines carry into
// 10^24), and each digit dropped after them moves the point one place.
void StoreDigits(const MantissaDigits& m, ScannedDecimal& out) {
  int first = 0;
  while (first < m.count && m.chars[first] == '0') ++first;
  const char* s = m.chars + first;
  const int significant = m.count - first;
  const int kept = significant < kKeptDigits ? significant : kKeptDigits;
  if (kept <= kHeadDigits) {
    out.digits = DigitsValue(s, kept);
  } else {
    const int tail = kept - kHeadDigits;
    out.digits = ParseUint128{DigitsValue(s, kHeadDigits)} * kPow10U64[tail] +
                 DigitsValue(s + kHeadDigits, tail);
  }
  out.digit_count = kept;
  if (significant > kKeptDigits && s[kKeptDigits] >= '5') {
    ++out.digits;
    const ParseUint128 all_nines_carried = ParseUint128{10000000000000000000u} * 100000;
    if (out.digits == all_nines_carried) ++out.digit_count;
  }
  out.exponent = (significant - kept) - m.fraction_count;
}

// exponent: letter [sign] digits. A letter without digits after it (and its
// sign) is no part of the number, so `p` comes back unchanged. The value is
// clamped so that any number of exponent digits stays in range.
const char* ReadExponent(const char* p, const char* end, int& exponent) {
  if (p == end || !IsExponentLetter(*p)) return p;
  const char* q = p + 1;
  bool negative = false;
  if (q != end && (*q == '+' || *q == '-')) negative = *q++ == '-';
  if (q == end || !IsDigit(*q)) return p;
  int value = 0;
  for (; q != end && IsDigit(*q); ++q) {
    if (value < kExponentClamp) value = value * 10 + DigitValue(*q);
  }
  if (value > kExponentClamp) value = kExponentClamp;
  exponent = negative ? -value : value;
  return q;
}

// number: [sign] mantissa [exponent]. Returns the end of the number, or
// nullptr when there is no mantissa.
const char* ReadNumber(const char* p, const char* end, ScannedDecimal& out) {
  if (p != end && (*p == '+' || *p == '-')) out.negative = *p++ == '-';
  MantissaDigits digits;
  p = ReadMantissa(p, end, digits);
  if (p == nullptr) return nullptr;
  StoreDigits(digits, out);
  int written = 0;
  p = ReadExponent(p, end, written);
  out.exponent += written;
  return p;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + (text.size() < kReadLimit ? text.size() : kReadLimit);
  while (p != end && IsBlank(*p)) ++p;
  // The zero rule looks at the first character after spaces and tabs only:
  // "0" there is the one way to type a zero that is accepted.
  const bool lead_is_zero = p != end && *p == '0';
  while (p != end && IsWhiteSpace(*p)) ++p;

  ScannedDecimal decimal;
  p = ReadNumber(p, end, decimal);
  // No number reads as zero, and its lead character cannot be "0".
  if (p == nullptr) return std::nullopt;
  const double value = DecimalToBinary(decimal);
  if (value == 0.0 && !lead_is_zero) return std::nullopt;

  while (p != end && IsBlank(*p)) ++p;
  if (p != end) return std::nullopt;
  return value;
}
