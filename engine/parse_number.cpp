#include <cstddef>
#include <cstdint>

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

// Collects the mantissa's digits: leading zeros skipped, 24 kept, the 25th
// remembered for the rounding, the point shift counted.
class DigitCollector {
 public:
  void Add(int digit, bool in_fraction) {
    if (kept_ == 0 && digit == 0) {
      // A leading zero adds nothing, but after the point it still moves it.
      if (in_fraction) --shift_;
      return;
    }
    if (kept_ < kKeptDigits) {
      if (kept_ < kHeadDigits) {
        head_ = head_ * 10 + static_cast<std::uint64_t>(digit);
      } else {
        tail_ = tail_ * 10 + static_cast<std::uint64_t>(digit);
        tail_scale_ *= 10;
      }
      ++kept_;
      if (in_fraction) --shift_;
      return;
    }
    if (!dropped_any_) round_up_ = digit >= 5;
    dropped_any_ = true;
    if (!in_fraction) ++shift_;
  }

  // The kept digits, rounded by the 25th: 24 nines carry into 10^24.
  void StoreInto(ScannedDecimal& out) const {
    out.digits = ParseUint128{head_} * tail_scale_ + tail_ + (round_up_ ? 1 : 0);
    out.digit_count = kept_;
    if (round_up_ && out.digits == ParseUint128{tail_scale_} * 10000000000000000000u) {
      ++out.digit_count;
    }
    out.exponent = shift_;
  }

 private:
  std::uint64_t head_ = 0;
  std::uint64_t tail_ = 0;
  std::uint64_t tail_scale_ = 1;
  int kept_ = 0;
  int shift_ = 0;
  bool dropped_any_ = false;
  bool round_up_ = false;
};

const char* SkipDigits(const char* p, const char* end, DigitCollector& digits, bool in_fraction) {
  for (; p != end && IsDigit(*p); ++p) digits.Add(DigitValue(*p), in_fraction);
  return p;
}

// mantissa: digits ["." digits*] | "." digits. Returns the end of the
// mantissa, or nullptr when there is none.
const char* ReadMantissa(const char* p, const char* end, DigitCollector& digits) {
  const char* after_integer = SkipDigits(p, end, digits, false);
  const bool has_integer = after_integer != p;
  if (after_integer == end || *after_integer != '.') return has_integer ? after_integer : nullptr;
  const char* fraction = after_integer + 1;
  const char* after_fraction = SkipDigits(fraction, end, digits, true);
  if (!has_integer && after_fraction == fraction) return nullptr;
  return after_fraction;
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
  DigitCollector digits;
  p = ReadMantissa(p, end, digits);
  if (p == nullptr) return nullptr;
  digits.StoreInto(out);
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
