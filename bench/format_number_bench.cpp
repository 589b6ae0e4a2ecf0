// FormatNumber beside the fastest public formatters on the same input mixes:
// Dragonbox's own to_chars (shortest digits, where it is built beside us),
// fmt's "{}" (the same algorithm inside fmt's machinery), std::to_chars
// shortest and with precision 15, and glibc's snprintf("%.17g") and "%.15g".
// Prints, per mix, the median of interleaved repetitions in ns per conversion for
// each, the ratio of ours to the fastest peer, to Dragonbox and to glibc,
// after a header naming the machine, compiler and flags.

#include <benchmark/benchmark.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench_report.h"
#include "format_number.h"

#ifdef TORVANE_BENCH_DRAGONBOX
#include <dragonbox/dragonbox_to_chars.h>
#endif

namespace {

using number_conversion::FormatNumber;
using number_conversion::NumberText;

constexpr int kRepetitions = 15;
constexpr std::size_t kMixSize = 4096;

double FromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Random doubles with the biased exponent drawn from [low, high].
std::vector<double> RandomWithExponents(std::uint64_t seed, std::uint64_t low, std::uint64_t high) {
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<std::uint64_t> exponent(low, high);
  std::vector<double> values;
  while (values.size() < kMixSize) {
    const std::uint64_t bits = (random() & 0x800FFFFFFFFFFFFFu) | (exponent(random) << 52);
    const double value = FromBits(bits);
    if (value != 0) {
      values.push_back(value);
    }
  }
  return values;
}

std::vector<double> TypedDecimals() {
  const std::vector<double> typed = {
      0.1,  0.2,    0.25,   2.5,     3.4,     1e-3,  123456.789, 0.05,   100,    1.5,
      12.5, 0.001,  0.0025, 50,      7.25,    -3.75, 0.3,        2e-4,   1e6,    42,
      9.81, 3.1416, 0.707,  1.41421, 2.71828, 60,    0.02,       -0.015, 1234.5, 0.125,
      8.2,  0.9,    15.6,   0.0001,  250000,  1e-6,  0.333,      17.04,  -120.5, 6.02e23};
  std::vector<double> values;
  while (values.size() < kMixSize) {
    values.push_back(typed[values.size() % typed.size()]);
  }
  return values;
}

// The value of each text, read back by strtod (the benchmark runs in the "C"
// locale).
std::vector<double> ValuesOf(const std::vector<std::string>& texts) {
  std::vector<double> values;
  for (const std::string& text : texts) {
    values.push_back(std::strtod(text.c_str(), nullptr));
  }
  return values;
}

// Values typed with 15 to 17 significant digits around magnitude 1.
std::vector<double> FifteenToSeventeenDigits() {
  const std::vector<double> around_one = RandomWithExponents(5, 1023 - 60, 1023 + 60);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < kMixSize; ++i) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", 15 + static_cast<int>(i % 3), around_one[i]);
    texts.emplace_back(buffer);
  }
  return ValuesOf(texts);
}

// A quarter each: subnormals, the smallest normals, the largest finite
// values, anywhere.
std::vector<double> SubnormalsAndExtremes() {
  const std::vector<double> parts[] = {RandomWithExponents(2, 0, 0), RandomWithExponents(3, 1, 3),
                                       RandomWithExponents(4, 0x7FB, 0x7FE),
                                       RandomWithExponents(6, 1, 0x7FE)};
  std::vector<double> values;
  for (std::size_t i = 0; i < kMixSize; ++i) {
    values.push_back(parts[i % 4][i]);
  }
  return values;
}

// Values of decimal texts with 24 to 30 digits and a point somewhere inside.
std::vector<double> LongDigitValues() {
  std::mt19937_64 random(7);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < kMixSize; ++i) {
    const int length = std::uniform_int_distribution<int>(24, 30)(random);
    std::string text;
    for (int d = 0; d < length; ++d) {
      text += static_cast<char>('0' + (d == 0 ? 1 + random() % 9 : random() % 10));
    }
    text.insert(static_cast<std::size_t>(std::uniform_int_distribution<int>(1, length - 1)(random)),
                ".");
    texts.push_back(text);
  }
  return ValuesOf(texts);
}

struct Mix {
  const char* name;
  std::vector<double> values;
};

std::vector<Mix>& Mixes() {
  static std::vector<Mix> mixes = {
      {"typed_decimals", TypedDecimals()},
      {"random_bits", RandomWithExponents(1, 1, 0x7FE)},
      {"digits_15_17", FifteenToSeventeenDigits()},
      {"extremes", SubnormalsAndExtremes()},
      {"digits_24_31", LongDigitValues()},
  };
  return mixes;
}

// One formatter run over a whole mix per iteration.
template <typename Format>
void RunMix(benchmark::State& state, const std::vector<double>* values, Format format) {
  for (auto _ : state) {
    for (const double value : *values) {
      format(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values->size()));
}

void Ours(benchmark::State& state, const std::vector<double>* values) {
  RunMix(state, values, [](double value) {
    NumberText text = FormatNumber(value);
    benchmark::DoNotOptimize(text);
  });
}

template <const char* kFormat>
void Glibc(benchmark::State& state, const std::vector<double>* values) {
  RunMix(state, values, [](double value) {
    char buffer[32];
    int length = std::snprintf(buffer, sizeof buffer, kFormat, value);
    benchmark::DoNotOptimize(length);
    benchmark::DoNotOptimize(buffer);
  });
}

constexpr char kSeventeen[] = "%.17g";
constexpr char kFifteen[] = "%.15g";

void FmtShortest(benchmark::State& state, const std::vector<double>* values) {
  RunMix(state, values, [](double value) {
    char buffer[32];
    char* end = fmt::format_to(buffer, FMT_COMPILE("{}"), value);
    benchmark::DoNotOptimize(end);
    benchmark::DoNotOptimize(buffer);
  });
}

void ToCharsShortest(benchmark::State& state, const std::vector<double>* values) {
  RunMix(state, values, [](double value) {
    char buffer[32];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(buffer);
  });
}

void ToChars15(benchmark::State& state, const std::vector<double>* values) {
  RunMix(state, values, [](double value) {
    char buffer[32];
    std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(buffer);
  });
}

#ifdef TORVANE_BENCH_DRAGONBOX
void DragonboxToChars(benchmark::State& state, const std::vector<double>* values) {
  RunMix(state, values, [](double value) {
    char buffer[32];
    char* end = jkj::dragonbox::to_chars(value, buffer);
    benchmark::DoNotOptimize(end);
    benchmark::DoNotOptimize(buffer);
  });
}
#endif

struct Formatter {
  const char* name;
  void (*run)(benchmark::State&, const std::vector<double>*);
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

// The median repetition of one formatter on one mix, in ns per conversion.
double NsPerConversion(const bench_report::TimeCollector& collector, const Mix& mix,
                       const char* formatter) {
  return collector.Median(std::string(mix.name) + "/" + formatter) /
         static_cast<double>(mix.values.size());
}

void ListDifferences() {
  for (const Mix& mix : Mixes()) {
    int differences = 0;
    for (const double value : mix.values) {
      if (!SameDigitsAsGlibc(value) && ++differences <= 5) {
        std::printf("  %s: digits differ from glibc's for %.17g\n", mix.name, value);
      }
    }
    std::printf("%-15s %d of %zu inputs with digits other than glibc's\n", mix.name, differences,
                mix.values.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (Mix& mix : Mixes()) {
    for (const Formatter& formatter : kFormatters) {
      benchmark::RegisterBenchmark((std::string(mix.name) + "/" + formatter.name).c_str(),
                                   formatter.run, &mix.values)
          ->MinWarmUpTime(0.1)
          ->MinTime(0.1)
          ->Repetitions(kRepetitions)
          ->ReportAggregatesOnly(true);
    }
  }
  bench_report::InitializeInterleaved(argc, argv);
  bench_report::PrintHeader("FormatNumber beside Dragonbox, fmt, std::to_chars and glibc");
  bench_report::TimeCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  std::printf("\nmedian of %d interleaved repetitions, ns per conversion\n%-15s", kRepetitions,
              "mix");
  for (const Formatter& formatter : kFormatters) {
    std::printf(" %18s", formatter.name);
  }
  std::printf(" %12s %15s %10s\n", "ours/fastest", "ours/dragonbox", "ours/glibc");
  for (const Mix& mix : Mixes()) {
    std::printf("%-15s", mix.name);
    std::vector<double> peers;
    for (const Formatter& formatter : kFormatters) {
      const double ns = NsPerConversion(collector, mix, formatter.name);
      std::printf(" %18.2f", ns);
      if (formatter.peer) peers.push_back(ns);
    }
    const double ours = NsPerConversion(collector, mix, "ours");
    const double dragonbox = NsPerConversion(collector, mix, "dragonbox");
    const double glibc = NsPerConversion(collector, mix, "glibc_17g");
    std::printf(" %12.3f %15.3f %10.3f\n", bench_report::Ratio(ours, bench_report::Fastest(peers)),
                bench_report::Ratio(ours, dragonbox), bench_report::Ratio(ours, glibc));
  }
  std::printf("\n");
  ListDifferences();
  benchmark::Shutdown();
  return 0;
}
