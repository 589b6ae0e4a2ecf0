// FormatNumber against glibc's snprintf("%.17g") on the same input mixes.
// Prints, per mix, the minimum over repetitions of ns per conversion for both
// and their ratio, after a header naming the machine, compiler and flags.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "number_text.h"

namespace {

constexpr int kRepetitions = 5;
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

std::vector<double> Extremes() {
  // Half near the largest doubles, half near the smallest normals.
  std::vector<double> high = RandomWithExponents(3, 0x7F0, 0x7FE);
  const std::vector<double> low = RandomWithExponents(4, 1, 0x10);
  std::copy(low.begin(), low.begin() + kMixSize / 2, high.begin());
  return high;
}

struct Mix {
  const char* name;
  std::vector<double> values;
};

std::vector<Mix>& Mixes() {
  static std::vector<Mix> mixes = {
      {"typed_decimals", TypedDecimals()},
      {"random_bits", RandomWithExponents(1, 1, 0x7FE)},
      {"subnormals", RandomWithExponents(2, 0, 0)},
      {"extremes", Extremes()},
  };
  return mixes;
}

void Ours(benchmark::State& state, const std::vector<double>* values) {
  for (auto _ : state) {
    for (const double value : *values) {
      NumberText text = FormatNumber(value);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values->size()));
}

void Glibc(benchmark::State& state, const std::vector<double>* values) {
  char buffer[32];
  for (auto _ : state) {
    for (const double value : *values) {
      const int length = std::snprintf(buffer, sizeof buffer, "%.17g", value);
      benchmark::DoNotOptimize(length);
      benchmark::DoNotOptimize(buffer);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values->size()));
}

// Keeps the fastest repetition of each benchmark, in ns per conversion.
class MinimumCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) {
        continue;
      }
      const double ns = run.GetAdjustedRealTime() / static_cast<double>(kMixSize);
      const std::string& name = run.run_name.function_name;
      const auto found = minimum_.find(name);
      if (found == minimum_.end() || ns < found->second) {
        minimum_[name] = ns;
      }
    }
  }

  double Minimum(const std::string& name) const {
    const auto found = minimum_.find(name);
    return found == minimum_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> minimum_;
};

std::string CpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) == 0) {
      return line.substr(line.find(':') + 2);
    }
  }
  return "unknown";
}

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

#ifdef __clang__
constexpr const char* kCompiler = "clang " __clang_version__;
#else
constexpr const char* kCompiler = "g++ " __VERSION__;
#endif

}  // namespace

int main(int argc, char** argv) {
  for (Mix& mix : Mixes()) {
    benchmark::RegisterBenchmark((std::string(mix.name) + "/ours").c_str(), Ours, &mix.values)
        ->Repetitions(kRepetitions);
    benchmark::RegisterBenchmark((std::string(mix.name) + "/glibc").c_str(), Glibc, &mix.values)
        ->Repetitions(kRepetitions);
  }
  benchmark::Initialize(&argc, argv);
  std::printf("FormatNumber vs snprintf(\"%%.17g\")\nmachine:  %s\ncompiler: %s\nflags:    %s\n\n",
              CpuModel().c_str(), kCompiler, TORVANE_BENCH_FLAGS);
  MinimumCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  std::printf("\nminimum of %d repetitions, ns per conversion\n", kRepetitions);
  std::printf("%-15s %10s %10s %8s\n", "mix", "ours", "glibc", "ratio");
  for (const Mix& mix : Mixes()) {
    const double ours = collector.Minimum(std::string(mix.name) + "/ours");
    const double glibc = collector.Minimum(std::string(mix.name) + "/glibc");
    std::printf("%-15s %10.2f %10.2f %8.3f\n", mix.name, ours, glibc,
                glibc > 0 ? ours / glibc : 0.0);
  }
  std::printf("\n");
  ListDifferences();
  benchmark::Shutdown();
  return 0;
}
