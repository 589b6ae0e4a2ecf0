// FormatNumber beside the fastest public formatters on the same input mixes:
// Dragonbox's own to_chars (shortest digits, where it is built beside us),
// fmt's "{}" (the same algorithm inside fmt's machinery), std::to_chars
// shortest and with precision 15, and glibc's snprintf("%.17g") and "%.15g".
// Prints, per mix, each one's median pass in ns per conversion, the ratio of
// ours to the fastest peer, to Dragonbox and to glibc, after a header naming
// the machine, compiler and flags.
//
// Each mix is 2^18 distinct values from a seed and the formatters take turns
// pass by pass: a short list looped over lets the branch predictor learn it,
// which no user's program sees and which rewards the branchiest formatter.

#include <benchmark/benchmark.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "bench_report.h"
#include "format_number.h"
#include "interleaved_passes.h"

#ifdef TORVANE_BENCH_DRAGONBOX
#include <dragonbox/dragonbox_to_chars.h>
#endif

namespace {

using bench_inputs::FromBits;
using bench_inputs::kMixSize;
using bench_inputs::RandomWithExponent;
using number_conversion::FormatNumber;
using number_conversion::NumberText;

constexpr int kPasses = 21;

// Random doubles, zero left out, with the biased exponent drawn from
// [low, high].
std::vector<double> RandomValues(std::uint64_t seed, std::uint64_t low, std::uint64_t high) {
  std::mt19937_64 random(seed);
  std::vector<double> values;
  while (values.size() < kMixSize) {
    const double value = RandomWithExponent(random, low, high);
    if (value != 0) values.push_back(value);
  }
  return values;
}

// The values of texts, read back by strtod (the benchmark runs in the "C"
// locale).
template <typename Text>
std::vector<double> ValuesOfTexts(std::uint64_t seed, Text text) {
  std::mt19937_64 random(seed);
  std::vector<double> values;
  while (values.size() < kMixSize) values.push_back(std::strtod(text(random).c_str(), nullptr));
  return values;
}

// Values typed with 15 to 17 significant digits around magnitude 1.
std::string FifteenToSeventeenDigits(std::mt19937_64& random) {
  const char* const formats[] = {"%.15g", "%.16g", "%.17g"};
  return bench_inputs::Printed(formats[random() % 3],
                               RandomWithExponent(random, 1023 - 60, 1023 + 60));
}

// Subnormals, the smallest normals, the largest finite values, zeros,
// infinities and NaNs, anywhere, drawn at random in eighths.
std::vector<double> SubnormalsAndExtremes() {
  const double kNonFinite[] = {std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               FromBits(0xFFF8000000000000u), FromBits(0x7FF8000000000000u)};
  std::mt19937_64 random(2);
  std::vector<double> values;
  while (values.size() < kMixSize) {
    switch (random() % 8) {
      case 0:
      case 1:
        values.push_back(RandomWithExponent(random, 0, 0));
        break;
      case 2:
        values.push_back(RandomWithExponent(random, 1, 3));
        break;
      case 3:
        values.push_back(RandomWithExponent(random, 0x7FB, 0x7FE));
        break;
      case 4:
        values.push_back(random() % 2 == 0 ? 0.0 : -0.0);
        break;
      case 5:
        values.push_back(kNonFinite[random() % 4]);
        break;
      default:
        values.push_back(RandomWithExponent(random, 1, 0x7FE));
        break;
    }
  }
  return values;
}

struct Mix {
  const char* name;
  std::vector<double> values;
};

std::vector<Mix>& Mixes() {
  static std::vector<Mix> mixes = {
      {"typed_decimals", ValuesOfTexts(8, bench_inputs::TypedDecimal)},
      {"random_bits", RandomValues(1, 1, 0x7FE)},
      {"digits_15_17", ValuesOfTexts(5, FifteenToSeventeenDigits)},
      {"extremes", SubnormalsAndExtremes()},
      {"digits_24_31", ValuesOfTexts(7, bench_inputs::LongDigits)},
  };
  return mixes;
}

// One formatter over a whole mix. Each formatter's loop is a function of
// its own, out of line and on a 64-byte boundary, so that a change to one
// formatter's code does not move another's loop to a different alignment.
template <typename Format>
void RunMix(const std::vector<double>& values, Format format) {
  for (const double value : values) format(value);
}

__attribute__((noinline, aligned(64))) void Ours(const std::vector<double>& values) {
  RunMix(values, [](double value) {
    NumberText text = FormatNumber(value);
    benchmark::DoNotOptimize(text);
  });
}

template <const char* kFormat>
__attribute__((noinline, aligned(64))) void Glibc(const std::vector<double>& values) {
  RunMix(values, [](double value) {
    char buffer[32];
    int length = std::snprintf(buffer, sizeof buffer, kFormat, value);
    benchmark::DoNotOptimize(length);
    benchmark::DoNotOptimize(buffer);
  });
}

constexpr char kSeventeen[] = "%.17g";
constexpr char kFifteen[] = "%.15g";

__attribute__((noinline, aligned(64))) void FmtShortest(const std::vector<double>& values) {
  RunMix(values, [](double value) {
    char buffer[32];
    char* end = fmt::format_to(buffer, FMT_COMPILE("{}"), value);
    benchmark::DoNotOptimize(end);
    benchmark::DoNotOptimize(buffer);
  });
}

__attribute__((noinline, aligned(64))) void ToCharsShortest(const std::vector<double>& values) {
  RunMix(values, [](double value) {
    char buffer[32];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(buffer);
  });
}

__attribute__((noinline, aligned(64))) void ToChars15(const std::vector<double>& values) {
  RunMix(values, [](double value) {
    char buffer[32];
    std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(buffer);
  });
}

#ifdef TORVANE_BENCH_DRAGONBOX
__attribute__((noinline, aligned(64))) void DragonboxToChars(const std::vector<double>& values) {
  RunMix(values, [](double value) {
    char buffer[32];
    char* end = jkj::dragonbox::to_chars(value, buffer);
    benchmark::DoNotOptimize(end);
    benchmark::DoNotOptimize(buffer);
  });
}
#endif

struct Formatter {
  const char* name;
  void (*run)(const std::vector<double>&);
  bool peer;  // counts for the fastest peer
};

const Formatter kFormatters[] = {
    {"ours", Ours, false},
#ifdef TORVANE_BENCH_DRAGONBOX
    {"dragonbox", DragonboxToChars, true},
#endif
    {"fmt_shortest", FmtShortest, true},
    {"to_chars_shortest", ToCharsShortest, true},
    {"to_chars_15", ToChars15, true},
    {"glibc_17g", Glibc<kSeventeen>, true},
    {"glibc_15g", Glibc<kFifteen>, true},
};

// The 15 digits glibc's correctly rounded 17 digits give by the 16th-digit
// rule; equal to ours except where the exact value is a tie at the 17th digit
// (glibc rounds ties to even, FormatNumber half up).
bool SameDigitsAsGlibc(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.16e", std::fabs(value));
  std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 16);
  int exponent = std::atoi(buffer + 19);
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    std::size_t i = 15;
    while (i > 0 && digits[i - 1] == '9') {
      digits[--i] = '0';
    }
    if (i == 0) {
      digits = "1" + digits.substr(0, 14);
      ++exponent;
    } else {
      ++digits[i - 1];
    }
  }
  // Compare against ours in exponential form, which shows every digit.
  const NumberText ours = FormatNumber(std::fabs(value));
  std::string shown;
  int ours_exponent = 0;
  const std::string text(ours.view());
  const std::size_t e = text.find('e');
  if (e != std::string::npos) {
    ours_exponent = std::atoi(text.c_str() + e + 1);
    for (std::size_t i = 0; i < e; ++i) {
      if (text[i] != '.') shown.push_back(text[i]);
    }
  } else {
    // Fixed form: the exponent from the position of the point and the first digit.
    const std::size_t point = text.find('.');
    const std::size_t whole = point == std::string::npos ? text.size() : point;
    std::string all;
    for (const char c : text) {
      if (c != '.') all.push_back(c);
    }
    const std::size_t first = all.find_first_not_of('0');
    ours_exponent = static_cast<int>(whole) - 1 - static_cast<int>(first);
    shown = all.substr(first);
  }
  shown.resize(15, '0');
  return shown == digits && ours_exponent == exponent;
}

// Zeros, infinities and NaNs have no digits to compare.
void ListDifferences() {
  for (const Mix& mix : Mixes()) {
    int differences = 0;
    for (const double value : mix.values) {
      if (value != 0 && std::isfinite(value) && !SameDigitsAsGlibc(value) && ++differences <= 5) {
        std::printf("  %s: digits differ from glibc's for %.17g\n", mix.name, value);
      }
    }
    std::printf("%-15s %d of %zu inputs with digits other than glibc's\n", mix.name, differences,
                mix.values.size());
  }
}

// The figure of one formatter, or 0 where it was not built.
double NsOf(const std::vector<double>& ns, const char* name) {
  for (std::size_t i = 0; i < std::size(kFormatters); ++i) {
    if (std::string(kFormatters[i].name) == name) return ns[i];
  }
  return 0;
}

}  // namespace

int main() {
  bench_report::PrintHeader("FormatNumber beside Dragonbox, fmt, std::to_chars and glibc");
  std::printf("median of %d interleaved passes over %zu values a mix, ns per conversion\n%-15s",
              kPasses, kMixSize, "mix");
  for (const Formatter& formatter : kFormatters) std::printf(" %18s", formatter.name);
  std::printf(" %12s %15s %10s\n", "ours/fastest", "ours/dragonbox", "ours/glibc");
  for (const Mix& mix : Mixes()) {
    const std::vector<double> seconds = bench_report::MedianPassSeconds(
        std::size(kFormatters), kPasses, [&](std::size_t i) { kFormatters[i].run(mix.values); });
    std::vector<double> ns;
    std::vector<double> peers;
    std::printf("%-15s", mix.name);
    for (std::size_t i = 0; i < seconds.size(); ++i) {
      ns.push_back(seconds[i] * 1e9 / static_cast<double>(mix.values.size()));
      std::printf(" %18.2f", ns.back());
      if (kFormatters[i].peer) peers.push_back(ns.back());
    }
    std::printf(" %12.3f %15.3f %10.3f\n", bench_report::Ratio(ns[0], bench_report::Fastest(peers)),
                bench_report::Ratio(ns[0], NsOf(ns, "dragonbox")),
                bench_report::Ratio(ns[0], NsOf(ns, "glibc_17g")));
    std::fflush(stdout);
  }
  std::printf("\n");
  ListDifferences();
  return 0;
}
