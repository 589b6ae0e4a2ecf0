// The reader's value rules: ties to the smaller magnitude, the 24-digit
// rule, the overflow and flush boundaries, and agreement with a slow exact
// oracle on fixed-seed random texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "parse_exact.h"
#include "parse_expect.h"
#include "parse_oracle.h"

namespace {

using namespace std::string_view_literals;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();

TEST(ParseRounding, ExactTiesGoToTheSmallerMagnitude) {
  const Row rows[] = {
      // 2^53 + 3 lies halfway between 2^53 + 2 (odd significand) and 2^53 + 4.
      {"IntegerTieAgainstEven", "9007199254740995"sv, 0x1.0000000000001p+53},
      {"NegativeIntegerTie", "-9007199254740995"sv, -0x1.0000000000001p+53},
      {"IntegerTieWithEvenBelow", "9007199254740993"sv, 0x1p+53},
      {"TieAbove2To54", "18014398509481990"sv, 0x1.0000000000001p+54},
      {"TieOfTenToThe23", "1e23"sv, 0x1.52d02c7e14af6p+76},
      {"TieWithFraction", "4503599627370496.5"sv, 0x1p+52},
      {"TieWrittenWith24Digits", "900719925474099500000000e-8"sv, 0x1.0000000000001p+53},
      // 2^79 * 10^23: a tie whose product needs more than 128 bits.
      {"TieBeyond128Bits", "604462909807314587353088e23"sv, 0x1.52d02c7e14af6p+155},
  };
  ExpectRows(rows);
}

TEST(ParseRounding, TwentyFourSignificantDigitsCount) {
  const Row rows[] = {
      // Above the tie 2^53 + 3 by a 25th digit that is dropped: still the tie.
      {"DroppedDigitsOnlyShift", "9007199254740995.000000001"sv, 0x1.0000000000001p+53},
      {"ManyDroppedDigits", "9007199254740995.00000000099999"sv, 0x1.0000000000001p+53},
      // Halfway point 1 + 3 * 2^-53 = 1.000000000000000333066907...: a 25th
      // digit 5 lifts the kept digits over it, a 4 leaves them below.
      {"TwentyFifthDigitRoundsUp", "1.000000000000000333066905"sv, 0x1.0000000000002p+0},
      {"TwentyFifthDigitCut", "1.000000000000000333066904"sv, 0x1.0000000000001p+0},
      // The same with the 25th digit the integer's last: halfway from 2^80 to
      // the next double is 1208925819614629308923904, so the 25th digit
      // decides, and the fraction after it plays no part.
      {"TwentyFifthDigitEndsTheIntegerCut", "1208925819614629308923904.9"sv, 0x1p+80},
      {"TwentyFifthDigitEndsTheIntegerRoundsUp", "1208925819614629308923905.0"sv,
       0x1.0000000000001p+80},
      // Leading zeros, before or after the point, are no significant digits:
      // all 22 digits after them count, so the value is above the tie.
      {"IntegerLeadingZerosNotCounted", "000000009007199254740995.000001"sv, 0x1.0000000000002p+53},
      {"FractionLeadingZerosNotCounted", "0.0009007199254740995000001e19"sv, 0x1.0000000000002p+53},
      // 24 nines and a 5 carry into 10^24.
      {"CarryThroughNines", "0.9999999999999999999999995"sv, 1.0},
      {"CarryThenShift", "99999999999999999999999951"sv, 1e26},
  };
  ExpectRows(rows);
}

TEST(ParseRounding, OverflowBoundary) {
  // Halfway from the largest double to 2^1024 is 2^1024 - 2^970,
  // 1.797693134862315807937289714...e308.
  const Row rows[] = {
      {"LargestDouble", "1.7976931348623157e308"sv, kMax},
      {"JustBelowHalfwayToInfinity", "1.79769313486231580793728e308"sv, kMax},
      {"JustAboveHalfwayToInfinity", "1.79769313486231580793729e308"sv, kInf},
      {"NegativeJustAbove", "-1.79769313486231580793729e308"sv, -kInf},
      {"NegativeLargest", "-179769313486231570814527e285"sv, -kMax},
      {"PowerOfTenAbove", "1e309"sv, kInf},
  };
  ExpectRows(rows);
}

TEST(ParseRounding, FlushBelowTheSmallestNormal) {
  // 2^-1022 = 2.22507385850720138309...e-308; at 53 bits the half-unit
  // below it is 2^-1076, about 1.2e-324.
  const Row rows[] = {
      {"SmallestNormal", "2.2250738585072014e-308"sv, 0x1p-1022},
      {"RoundsUpToSmallestNormal", "2.2250738585072013e-308"sv, 0x1p-1022},
      {"NegativeRoundsUpToSmallestNormal", "-2.2250738585072013e-308"sv, -0x1p-1022},
      {"RoundsDownBelowSmallestNormal", "2.2250738585072012e-308"sv, kRefused},
      {"BelowWithLeadZero", "0.22250738585072012e-307"sv, 0.0},
      {"NextAboveSmallestNormal", "2.2250738585072019e-308"sv, 0x1.0000000000001p-1022},
      {"SmallestSubnormalText", "4.94065645841247e-324"sv, kRefused},
      {"LargestSubnormalText", "2.2250738585072009e-308"sv, kRefused},
      {"PowerOfTenBelow", "1e-308"sv, kRefused},
      // Just below 2^-1023: rounding carries into the next power of two,
      // which is still below 2^-1022.
      {"CarriesUpToHalfTheSmallestNormal", "1.11253692925360069154511e-308"sv, kRefused},
      {"CarriesUpToHalfWithLeadZero", "0.111253692925360069154511e-307"sv, 0.0},
  };
  ExpectRows(rows);
}

TEST(ParseRounding, ExactComparisonWithAHalfwayPoint) {
  struct Case {
    const char* name;
    std::uint64_t digits;
    int exponent10;
    std::uint64_t odd;
    int exponent2;
    int order;
  };
  const std::uint64_t pow5_23 = 11920928955078125u;
  const Case cases[] = {
      {"TenToThe23IsATie", 1, 23, pow5_23, 23, 0},
      {"JustBelowTheTie", 1, 23, pow5_23 + 2, 23, -1},
      {"JustAboveTheTie", 1, 23, pow5_23 - 2, 23, 1},
      {"FractionalTie", 45035996273704965u, -1, 9007199254740993u, -1, 0},
      {"FractionalAbove", 45035996273704966u, -1, 9007199254740993u, -1, 1},
      // 10^-332 against 2^-1103: the deepest power of five the reader uses.
      {"DeepNegativePowers", 1, -332, 1, -1103, 1},
      {"DeepNegativeBelow", 1, -332, 1, -1102, -1},
  };
  for (const Case& c : cases) {
    const int order =
        number_conversion::CompareWithHalfway(c.digits, c.exponent10, c.odd, c.exponent2);
    EXPECT_EQ(c.order, (order > 0) - (order < 0)) << c.name;
  }
}

// ---- Agreement with the oracle on random and swept texts ----

struct Generated {
  WrittenNumber number;
  std::string text;
};

std::string Render(const WrittenNumber& n, char sign_char, char letter, bool trailing_point,
                   const std::string& exponent_text) {
  std::string t;
  if (sign_char != 0) t += sign_char;
  t += n.digits.substr(0, static_cast<std::size_t>(n.integer_digits));
  if (n.integer_digits < static_cast<int>(n.digits.size()) || trailing_point) t += '.';
  t += n.digits.substr(static_cast<std::size_t>(n.integer_digits));
  if (letter != 0) t += letter + exponent_text;
  return t;
}

std::optional<double> Expected(const Generated& g) {
  const double v = OracleValue(g.number);
  if (v == 0.0 && g.text[0] != '0') return std::nullopt;
  return v;
}

class TextGenerator {
 public:
  explicit TextGenerator(std::uint64_t seed) : rng_(seed) {}

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::uint64_t Bits() { return rng_(); }

  // Any digits, point and exponent within 31 bytes.
  Generated RandomText() {
    for (;;) {
      WrittenNumber n;
      const int length = Uniform(1, 27);
      const int style = Uniform(0, 3);  // plain, runs of nines, runs of zeros, leading zeros
      for (int i = 0; i < length; ++i) {
        char c = static_cast<char>('0' + Uniform(0, 9));
        if (style == 1 && Uniform(0, 3) != 0) c = '9';
        if (style == 2 && Uniform(0, 3) != 0) c = '0';
        if (style == 3 && i < length / 2) c = '0';
        n.digits += c;
      }
      n.integer_digits = Uniform(0, length);
      n.negative = Uniform(0, 3) == 0;
      const char sign = n.negative ? '-' : (Uniform(0, 5) == 0 ? '+' : 0);
      const char letters[] = {'e', 'E', 'd', 'D'};
      char letter = 0;
      std::string exponent_text;
      if (Uniform(0, 4) != 0) {
        letter = letters[Uniform(0, 3)];
        // Spread the magnitude over the whole double range and beyond.
        const int e = Uniform(-345 - length, 330);
        n.exponent = e;
        exponent_text = std::to_string(e < 0 ? -e : e);
        if (Uniform(0, 5) == 0)
          exponent_text.insert(0, static_cast<std::size_t>(Uniform(1, 3)), '0');
        if (e < 0)
          exponent_text.insert(0, "-");
        else if (Uniform(0, 2) == 0)
          exponent_text.insert(0, "+");
      }
      Generated g{n, Render(n, sign, letter, Uniform(0, 3) == 0, exponent_text)};
      if (g.text.size() <= 31) return g;
    }
  }

  // The halfway point above a random double (normal, or near the two ends),
  // cut to 16..25 significant digits, then nudged by one unit of the last.
  Generated NearHalfway() {
    for (;;) {
      Generated g = NearHalfwayOnce();
      if (g.text.size() <= 31) return g;
    }
  }

 private:
  Generated NearHalfwayOnce() {
    double x;
    do {
      const int region = Uniform(0, 4);
      std::uint64_t bits = Bits() & 0x000FFFFFFFFFFFFFu;
      std::uint64_t biased;
      if (region == 0)
        biased = static_cast<std::uint64_t>(Uniform(1, 3));
      else if (region == 1)
        biased = static_cast<std::uint64_t>(Uniform(2043, 2046));
      else
        biased = static_cast<std::uint64_t>(Uniform(1, 2046));
      bits |= biased << 52;
      std::memcpy(&x, &bits, sizeof x);
    } while (!(x > 0 && x < kInf));
    const ExactDecimal half = ExactHalfwayAbove(x);
    const int keep = Uniform(16, 25);
    WrittenNumber n;
    n.digits = half.digits.substr(0, static_cast<std::size_t>(keep));
    const int dropped = static_cast<int>(half.digits.size()) - static_cast<int>(n.digits.size());
    const int nudge = Uniform(-1, 1);
    if (nudge != 0) Nudge(n.digits, nudge);
    n.integer_digits = 1;
    n.exponent = half.exponent + dropped + static_cast<int>(n.digits.size()) - 1;
    Generated g{n, Render(n, 0, 'e', false, std::to_string(n.exponent))};
    return g;
  }

 public:
  // An exact halfway point with at most 24 significant digits, written
  // as an integer or with a short fraction.
  Generated ExactTie() {
    for (;;) {
      const int bits = Uniform(1, 52);
      const std::uint64_t m =
          (std::uint64_t{1} << bits) | (Bits() & ((std::uint64_t{1} << bits) - 1));
      const double x = std::ldexp(static_cast<double>(m), Uniform(-12, 26));
      ExactDecimal half = ExactHalfwayAbove(x);
      while (half.digits.size() > 1 && half.digits.back() == '0') {
        half.digits.pop_back();
        ++half.exponent;
      }
      if (half.digits.size() > 24) continue;
      WrittenNumber n;
      n.digits = half.digits;
      n.integer_digits = static_cast<int>(n.digits.size());
      n.exponent = half.exponent;
      return {n, Render(n, 0, 'e', false, std::to_string(n.exponent))};
    }
  }

 private:
  // Adds or takes one unit of the last digit (never below zero).
  static void Nudge(std::string& digits, int direction) {
    if (direction > 0) {
      std::size_t i = digits.size();
      while (i-- > 0) {
        if (digits[i] != '9') {
          ++digits[i];
          return;
        }
        digits[i] = '0';
      }
      digits.insert(0, "1");
    } else {
      std::size_t i = digits.size();
      while (i-- > 0) {
        if (digits[i] != '0') {
          --digits[i];
          return;
        }
        digits[i] = '9';
      }
    }
  }

  std::mt19937_64 rng_;
};

template <typename Make>
void ExpectAgreement(const char* what, int count, Make make) {
  int failures = 0;
  for (int i = 0; i < count && failures < 10; ++i) {
    const Generated g = make();
    const ::testing::AssertionResult r = ReadsAs(g.text, Expected(g));
    if (!r) ++failures;
    EXPECT_TRUE(r) << what << " #" << i;
  }
}

TEST(ParseRounding, AgreesWithTheOracleOnRandomTexts) {
  TextGenerator gen(0x7041A5E5u);
  ExpectAgreement("random", 20000, [&] { return gen.RandomText(); });
}

TEST(ParseRounding, AgreesWithTheOracleNearHalfwayPoints) {
  TextGenerator gen(0x4A1F3A5Eu);
  ExpectAgreement("near halfway", 20000, [&] { return gen.NearHalfway(); });
}

TEST(ParseRounding, AgreesWithTheOracleOnExactTies) {
  TextGenerator gen(0x71E5u);
  ExpectAgreement("tie", 5000, [&] { return gen.ExactTie(); });
}

TEST(ParseRounding, EveryPowerOfTenWithOneAnd24Digits) {
  for (const char* digits : {"1", "5", "123456789012345678901234", "999999999999999999999999"}) {
    for (int e = -350; e <= 330; ++e) {
      WrittenNumber n;
      n.digits = digits;
      n.integer_digits = static_cast<int>(n.digits.size());
      n.exponent = e;
      const Generated g{n, Render(n, 0, 'e', false, std::to_string(e))};
      EXPECT_TRUE(ReadsAs(g.text, Expected(g)));
    }
  }
}

}  // namespace
