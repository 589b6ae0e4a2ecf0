#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decimal_to_binary.h"
#include "number_text.h"

namespace number_conversion {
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

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the eight-digit steps take the first byte as the lowest");

std::uint64_t Load8(const char* s) {
  std::uint64_t v;
  std::memcpy(&v, s, sizeof v);
  return v;
}

constexpr std::uint64_t kAllZeroChars = 0x3030303030303030u;

// True when all eight bytes at s are digits. After the xor a digit byte is
// 0..9; adding 0x76 sets the high bit of every byte of 10 or more (a carry
// only leaves a byte that is flagged already).
bool EightAreDigits(const char* s) {
  const std::uint64_t x = Load8(s) ^ kAllZeroChars;
  return (((x + 0x7676767676767676u) | x) & 0x8080808080808080u) == 0;
}

// The value of the eight ASCII digits at s, first digit most significant:
// pairs, then quads, then the whole, each step one multiply over all lanes.
std::uint64_t EightDigits(const char* s) {
  std::uint64_t v = Load8(s) - kAllZeroChars;
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;         // 2-digit lanes
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFu;       // 4-digit lanes
  return (v * 10000 + (v >> 32)) & 0x00000000FFFFFFFFu;  // 8 digits
}

// The mantissa's digits where the text holds them: the integer digits,
// then the fraction digits after the point, and all of them read as one
// integer modulo 2^64, which is exact while there are at most 19
// significant digits.
struct DigitSpans {
  const char* integer;
  int integer_count;
  const char* fraction;
  int fraction_count;
  std::uint64_t value_mod_2_64;
};

// Inlined: out of line, the running value goes through memory twice per mantissa.
__attribute__((always_inline)) inline const char* ReadDigits(const char* p, const char* end,
                                                             std::uint64_t& value) {
  for (; end - p >= 8 && EightAreDigits(p); p += 8) value = value * 100000000 + EightDigits(p);
  for (; p != end && IsDigit(*p); ++p)
    value = value * 10 + static_cast<std::uint64_t>(DigitValue(*p));
  return p;
}

// mantissa: digits ["." digits*] | "." digits. Returns the end of the
// mantissa, or nullptr when there is none.
const char* ReadMantissa(const char* p, const char* end, DigitSpans& spans) {
  std::uint64_t value = 0;
  const char* after_integer = ReadDigits(p, end, value);
  spans = {p, static_cast<int>(after_integer - p), after_integer, 0, value};
  const bool has_integer = after_integer != p;
  if (after_integer == end || *after_integer != '.') return has_integer ? after_integer : nullptr;
  spans.fraction = after_integer + 1;
  const char* after_fraction = ReadDigits(spans.fraction, end, spans.value_mod_2_64);
  spans.fraction_count = static_cast<int>(after_fraction - spans.fraction);
  if (!has_integer && spans.fraction_count == 0) return nullptr;
  return after_fraction;
}

// The value of the n <= 19 ASCII digits at s.
std::uint64_t DigitsValue(const char* s, int n) {
  std::uint64_t value = 0;
  for (; n >= 8; n -= 8, s += 8) value = value * 100000000 + EightDigits(s);
  for (; n > 0; --n, ++s) value = value * 10 + static_cast<std::uint64_t>(DigitValue(*s));
  return value;
}

constexpr std::uint64_t kPow10U64[] = {1,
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

// A reading position over the two spans.
class DigitReader {
 public:
  explicit DigitReader(const DigitSpans& spans) : s_(spans) {}

  int Remaining() const { return s_.integer_count + s_.fraction_count; }

  void SkipZeros() {
    while (s_.integer_count > 0 && *s_.integer == '0') Advance(s_.integer, s_.integer_count, 1);
    if (s_.integer_count > 0) return;
    while (s_.fraction_count > 0 && *s_.fraction == '0') Advance(s_.fraction, s_.fraction_count, 1);
  }

  // The value of the next n <= 19 digits.
  std::uint64_t Take(int n) {
    const int from_integer = n < s_.integer_count ? n : s_.integer_count;
    std::uint64_t value = DigitsValue(s_.integer, from_integer);
    Advance(s_.integer, s_.integer_count, from_integer);
    const int from_fraction = n - from_integer;
    if (from_fraction > 0) {
      value = value * kPow10U64[from_fraction] + DigitsValue(s_.fraction, from_fraction);
      Advance(s_.fraction, s_.fraction_count, from_fraction);
    }
    return value;
  }

  char Next() const { return s_.integer_count > 0 ? *s_.integer : *s_.fraction; }

 private:
  static void Advance(const char*& p, int& count, int n) {
    p += n;
    count -= n;
  }
  DigitSpans s_;
};

// Decimal digits of v (0 for 0): the bit length gives the length within
// one (1233 / 4096 is just above log10(2)), the table settles it.
int DecimalLength(std::uint64_t v) {
  if (v == 0) return 0;
  const int bits = 64 - __builtin_clzll(v);
  const int estimate = (bits * 1233) >> 12;
  return estimate + (v >= kPow10U64[estimate] ? 1 : 0);
}

// The significant digits are the written ones after the leading zeros; the
// first 24 are kept, the 25th rounds them half up (24 nines carry into
// 10^24), and each digit dropped after them moves the point one place.
void StoreDigits(const DigitSpans& spans, ScannedDecimal& out) {
  // Up to 19 written digits the scan's value is exact and none is dropped.
  if (spans.integer_count + spans.fraction_count <= kHeadDigits) {
    out.digits = spans.value_mod_2_64;
    out.digit_count = DecimalLength(spans.value_mod_2_64);
    out.exponent = -spans.fraction_count;
    return;
  }
  DigitReader reader(spans);
  reader.SkipZeros();
  const int significant = reader.Remaining();
  const int kept = significant < kKeptDigits ? significant : kKeptDigits;
  if (kept <= kHeadDigits) {
    out.digits = reader.Take(kept);
  } else {
    const int tail = kept - kHeadDigits;
    const std::uint64_t head = reader.Take(kHeadDigits);
    out.digits = Uint128{head} * kPow10U64[tail] + reader.Take(tail);
  }
  out.digit_count = kept;
  if (significant > kKeptDigits && reader.Next() >= '5') {
    ++out.digits;
    const Uint128 all_nines_carried = Uint128{kPow10U64[19]} * kPow10U64[5];
    if (out.digits == all_nines_carried) ++out.digit_count;
  }
  out.exponent = (significant - kept) - spans.fraction_count;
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

// The value of digits * 10^exponent when it needs no rounding beyond one
// IEEE operation, as DecimalToBinary would give it; false hands the number
// over to DecimalToBinary. digits is exact here (at most 19 written digits)
// and not zero, so none of these results is a zero, a flush or an overflow.
//  - exponent 0 .. 15 and digits * 10^exponent <= 2^53: the product is an
//    exact double, so the one multiplication does not round at all.
//  - exponent -22 .. -1 and digits <= 2^53: Clinger's division, the same
//    operation DecimalToBinary does there (never a tie, see its proof).
// Products above 2^53 can be exact ties, which IEEE rounds to even and the
// reader to the smaller magnitude, so they stay with the exact path.
constexpr int kExactPow10 = 22;
constexpr double kPow10[kExactPow10 + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
constexpr int kExactScaleMax = 15;  // 10^16 > 2^53
// The largest digits whose product with 10^e stays at most 2^53.
constexpr std::uint64_t kScaledLimit[kExactScaleMax + 1] = {
    kExactLimit / kPow10U64[0],  kExactLimit / kPow10U64[1],  kExactLimit / kPow10U64[2],
    kExactLimit / kPow10U64[3],  kExactLimit / kPow10U64[4],  kExactLimit / kPow10U64[5],
    kExactLimit / kPow10U64[6],  kExactLimit / kPow10U64[7],  kExactLimit / kPow10U64[8],
    kExactLimit / kPow10U64[9],  kExactLimit / kPow10U64[10], kExactLimit / kPow10U64[11],
    kExactLimit / kPow10U64[12], kExactLimit / kPow10U64[13], kExactLimit / kPow10U64[14],
    kExactLimit / kPow10U64[15]};
static_assert(FLT_EVAL_METHOD == 0, "each operation must round once, straight to double");

bool OneOperationValue(std::uint64_t digits, int exponent, double& value) {
  if (digits == 0 || digits > kExactLimit) return false;
  if (exponent < 0) {
    if (exponent < -kExactPow10) return false;
    value = static_cast<double>(digits) / kPow10[-exponent];
    return true;
  }
  if (exponent > kExactScaleMax || digits > kScaledLimit[exponent]) return false;
  value = static_cast<double>(digits) * kPow10[exponent];
  return true;
}

// Everything OneOperationValue declines. The spans come as scalars, which
// the one-operation path holds in registers anyway; the 128-bit digits are
// only built here. The fraction digits, when there are any, start after the
// integer digits and the point.
inline double ExactValue(const char* integer, int integer_count, int fraction_count,
                         std::uint64_t value_mod_2_64, int written, bool negative) {
  const char* const fraction = integer + integer_count + (fraction_count > 0 ? 1 : 0);
  const DigitSpans spans{integer, integer_count, fraction, fraction_count, value_mod_2_64};
  ScannedDecimal decimal;
  decimal.negative = negative;
  StoreDigits(spans, decimal);
  decimal.exponent += written;
  return DecimalToBinary(decimal);
}

}  // namespace
}  // namespace number_conversion

std::optional<double> ParseNumber(std::string_view text) {
  using namespace number_conversion;
  const char* p = text.data();
  const char* const end = p + (text.size() < kReadLimit ? text.size() : kReadLimit);
  while (p != end && IsBlank(*p)) ++p;
  // The zero rule looks at the first character after spaces and tabs only:
  // "0" there is the one way to type a zero that is accepted.
  const bool lead_is_zero = p != end && *p == '0';
  while (p != end && IsWhiteSpace(*p)) ++p;

  // number: [sign] mantissa [exponent], then spaces and tabs to the end.
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  DigitSpans spans;
  p = ReadMantissa(p, end, spans);
  // No number reads as zero, and its lead character cannot be "0".
  if (p == nullptr) return std::nullopt;
  int written = 0;
  p = ReadExponent(p, end, written);
  while (p != end && IsBlank(*p)) ++p;
  // Every refusal is the same nullopt, so the text is settled before its value.
  if (p != end) return std::nullopt;

  double value;
  if (spans.integer_count + spans.fraction_count <= kHeadDigits &&
      OneOperationValue(spans.value_mod_2_64, written - spans.fraction_count, value)) {
    return negative ? -value : value;
  }
  value = ExactValue(spans.integer, spans.integer_count, spans.fraction_count, spans.value_mod_2_64,
                     written, negative);
  // The one-operation values are never zero; a zero comes only from here.
  if (value == 0.0 && !lead_is_zero) return std::nullopt;
  return value;
}
