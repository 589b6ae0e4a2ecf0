// ParseNumber beside the fastest public readers on the same texts, mix by
// mix, in one run: fast_float, std::from_chars and glibc strtod. Each
// benchmark converts a whole mix per iteration, the repetitions of all of
// them interleaved at random; the summary shows each reader's median in ns
// per text, and ours over the fastest peer's and over strtod's.
#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench_report.h"
#include "parse_number.h"

namespace {

using number_conversion::ParseNumber;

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

  Mix random_bits{"random bit patterns", {}};
  for (int i = 0; i < kCount; ++i) {
    // The shortest text that reads back as the double, as programs write it.
    char buf[32];
    const double v = RandomDouble(rng, 1, 2046) * (rng() % 2 == 0 ? 1 : -1);
    const auto written = std::to_chars(buf, buf + sizeof buf, v);
    random_bits.texts.emplace_back(buf, written.ptr);
  }
  mixes.push_back(std::move(random_bits));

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

// One reader over a whole mix per iteration, adding up the bits of its
// answers so that no conversion can be left out. The texts end in a NUL, as
// strtod needs.
template <typename Read>
void ReadMix(benchmark::State& state, const Mix* mix, Read read) {
  std::vector<std::string_view> views(mix->texts.begin(), mix->texts.end());
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (std::string_view t : views) sum += read(t);
    benchmark::DoNotOptimize(sum);
  }
}

void OursOnMix(benchmark::State& state, const Mix* mix) {
  ReadMix(state, mix, [](std::string_view t) {
    const auto v = ParseNumber(t);
    return v ? BitsOf(*v) : std::uint64_t{1};
  });
}

void FastFloatOnMix(benchmark::State& state, const Mix* mix) {
  ReadMix(state, mix, [](std::string_view t) {
    double v = 0;
    const auto result = fast_float::from_chars(t.data(), t.data() + t.size(), v);
    return result.ec == std::errc() ? BitsOf(v) : std::uint64_t{1};
  });
}

void FromCharsOnMix(benchmark::State& state, const Mix* mix) {
  ReadMix(state, mix, [](std::string_view t) {
    double v = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), v);
    return result.ec == std::errc() ? BitsOf(v) : std::uint64_t{1};
  });
}

void StrtodOnMix(benchmark::State& state, const Mix* mix) {
  ReadMix(state, mix, [](std::string_view t) { return BitsOf(std::strtod(t.data(), nullptr)); });
}

struct Reader {
  const char* name;
  void (*run)(benchmark::State&, const Mix*);
};
constexpr Reader kReaders[] = {{"ours", &OursOnMix},
                               {"fast_float", &FastFloatOnMix},
                               {"from_chars", &FromCharsOnMix},
                               {"strtod", &StrtodOnMix}};
constexpr int kRepetitions = 15;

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
    for (const Reader& reader : kReaders) {
      const std::string name = std::string(reader.name) + "/" + mix.name;
      benchmark::RegisterBenchmark(name.c_str(), reader.run, &mix)
          ->Repetitions(kRepetitions)
          ->ReportAggregatesOnly(true)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  bench_report::InitializeInterleaved(argc, argv);
  bench_report::PrintHeader("ParseNumber beside fast_float, std::from_chars and glibc strtod");
  bench_report::TimeCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  std::printf("\nmedian ns per text over %d interleaved repetitions\n", kRepetitions);
  std::printf("%-24s", "mix");
  for (const Reader& reader : kReaders) std::printf(" %10s", reader.name);
  std::printf(" %13s %10s %12s\n", "ours/fastest", "ours/strtod", "differences");
  for (const Mix& mix : mixes) {
    double ns[std::size(kReaders)] = {};
    for (std::size_t i = 0; i < std::size(kReaders); ++i) {
      // The aggregates are in microseconds per whole mix.
      ns[i] = collector.Median(std::string(kReaders[i].name) + "/" + mix.name) * 1000.0 /
              static_cast<double>(mix.texts.size());
    }
    if (std::find(std::begin(ns), std::end(ns), 0.0) != std::end(ns)) continue;
    const double fastest_peer = bench_report::Fastest({ns + 1, std::end(ns)});
    std::printf("%-24s", mix.name);
    for (double x : ns) std::printf(" %10.2f", x);
    std::printf(" %13.3f %10.3f %12d\n", bench_report::Ratio(ns[0], fastest_peer),
                bench_report::Ratio(ns[0], ns[3]), Differences(mix));
  }
  benchmark::Shutdown();
  return 0;
}
