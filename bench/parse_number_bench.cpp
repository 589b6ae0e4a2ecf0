// ParseNumber against glibc strtod on the same texts, mix by mix. Each
// benchmark converts a whole mix per iteration; the summary shows the
// minimum over the repetitions in ns per text and the ratio ours / glibc.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "number_text.h"

#if defined(__clang__)
#define TORVANE_COMPILER "clang++ " __clang_version__
#else
#define TORVANE_COMPILER "g++ " __VERSION__
#endif

#ifndef TORVANE_BENCH_FLAGS
#define TORVANE_BENCH_FLAGS "unknown"
#endif

namespace {

struct Mix {
  const char* name;
  std::vector<std::string> texts;  // NUL-terminated for strtod
};

std::uint64_t BitsOf(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

std::string Printed(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

double RandomDouble(std::mt19937_64& rng, std::uint64_t min_biased, std::uint64_t max_biased) {
  const std::uint64_t biased =
      std::uniform_int_distribution<std::uint64_t>(min_biased, max_biased)(rng);
  const std::uint64_t bits = (biased << 52) | (rng() & 0x000FFFFFFFFFFFFFu);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

std::vector<Mix> BuildMixes() {
  constexpr int kCount = 1000;
  std::mt19937_64 rng(20240613);
  std::vector<Mix> mixes;

  Mix typed{"typed decimals", {}};
  const char* typed_texts[] = {"0.1",   "2.5",  "1e-3", "100", "0.25", "3.14", "12.5",
                               "0.001", "1000", "42",   "0.5", "7.25", "1e5",  "99.9",
                               "0.05",  "-1.5", "2e-4", "60",  "0.75", "1.2"};
  for (int i = 0; i < kCount; ++i) typed.texts.emplace_back(typed_texts[i % 20]);
  mixes.push_back(std::move(typed));

  Mix digits17{"15 to 17 digits", {}};
  const char* formats[] = {"%.15g", "%.16g", "%.17g"};
  for (int i = 0; i < kCount; ++i) {
    digits17.texts.push_back(Printed(formats[i % 3], RandomDouble(rng, 1023 - 60, 1023 + 60)));
  }
  mixes.push_back(std::move(digits17));

  Mix extremes{"subnormals and extremes", {}};
  for (int i = 0; i < kCount; ++i) {
    double v;
    switch (i % 4) {
      case 0:
        v = RandomDouble(rng, 0, 0);
        break;  // subnormal
      case 1:
        v = RandomDouble(rng, 1, 3);
        break;  // smallest normals
      case 2:
        v = RandomDouble(rng, 2043, 2046);
        break;  // largest finite
      default:
        v = RandomDouble(rng, 1, 2046);
        break;  // anywhere
    }
    extremes.texts.push_back(Printed("%.17g", v));
  }
  mixes.push_back(std::move(extremes));

  Mix long_digits{"24 to 31 digits", {}};
  for (int i = 0; i < kCount; ++i) {
    const int length = std::uniform_int_distribution<int>(24, 30)(rng);
    std::string t;
    for (int d = 0; d < length; ++d)
      t += static_cast<char>('0' + (d == 0 ? 1 + rng() % 9 : rng() % 10));
    t.insert(static_cast<std::size_t>(std::uniform_int_distribution<int>(1, length - 1)(rng)), ".");
    long_digits.texts.push_back(t);
  }
  mixes.push_back(std::move(long_digits));
  return mixes;
}

void OursOnMix(benchmark::State& state, const Mix* mix) {
  std::vector<std::string_view> views(mix->texts.begin(), mix->texts.end());
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (std::string_view t : views) {
      const auto v = ParseNumber(t);
      sum += v ? BitsOf(*v) : 1;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(views.size()));
}

void GlibcOnMix(benchmark::State& state, const Mix* mix) {
  std::vector<const char*> texts;
  for (const std::string& t : mix->texts) texts.push_back(t.c_str());
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (const char* t : texts) sum += BitsOf(std::strtod(t, nullptr));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// Passes everything to the console and keeps each benchmark's "min"
// aggregate (ns per iteration).
class MinimumCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
        minimum_ns[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> minimum_ns;
};

std::string CpuModel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "unknown";
}

// Texts where the two readers answer differently: refusals (subnormals and
// zeros), exact ties (ours go to the smaller magnitude, strtod's to even)
// and the 24-digit rule. Counted so that no speed hides a change.
int Differences(const Mix& mix) {
  int count = 0;
  for (const std::string& t : mix.texts) {
    const auto ours = ParseNumber(t);
    const double theirs = std::strtod(t.c_str(), nullptr);
    if (!ours || BitsOf(*ours) != BitsOf(theirs)) ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Mix> mixes = BuildMixes();
  for (const Mix& mix : mixes) {
    for (auto [who, fn] : {std::pair{"ours", &OursOnMix}, std::pair{"glibc", &GlibcOnMix}}) {
      const std::string name = std::string(who) + "/" + mix.name;
      benchmark::RegisterBenchmark(name.c_str(), fn, &mix)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true)
          ->ComputeStatistics("min",
                              [](const std::vector<double>& v) {
                                double m = v.front();
                                for (double x : v) m = x < m ? x : m;
                                return m;
                              })
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  std::printf("ParseNumber against glibc strtod\nmachine:  %s\ncompiler: %s\nflags:    %s\n\n",
              CpuModel().c_str(), TORVANE_COMPILER, TORVANE_BENCH_FLAGS);
  MinimumCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  std::printf("\n%-26s %10s %10s %8s %12s\n", "mix (min of 5 repeats)", "ours ns", "glibc ns",
              "ratio", "differences");
  for (const Mix& mix : mixes) {
    const auto ours = collector.minimum_ns.find(std::string("ours/") + mix.name);
    const auto glibc = collector.minimum_ns.find(std::string("glibc/") + mix.name);
    if (ours == collector.minimum_ns.end() || glibc == collector.minimum_ns.end()) continue;
    // The aggregates are in microseconds per whole mix.
    const double n = static_cast<double>(mix.texts.size());
    const double ours_ns = ours->second * 1000.0 / n;
    const double glibc_ns = glibc->second * 1000.0 / n;
    std::printf("%-26s %10.2f %10.2f %8.3f %12d\n", mix.name, ours_ns, glibc_ns, ours_ns / glibc_ns,
                Differences(mix));
  }
  benchmark::Shutdown();
  return 0;
}
