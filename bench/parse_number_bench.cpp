// ParseNumber beside the fastest public readers on the same texts, mix by
// mix, in one run: fast_float, std::from_chars and glibc strtod. The summary
// shows each reader's median pass in ns per text, and ours over the fastest
// peer's, over fast_float's, over from_chars' and over strtod's.
//
// Each mix is 2^18 distinct texts from a seed and the readers take turns
// pass by pass: a short list looped over lets the branch predictor learn it,
// which no user's program sees and which rewards the branchiest reader.
#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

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

#include "bench_inputs.h"
#include "bench_report.h"
#include "format_number.h"
#include "interleaved_passes.h"
#include "parse_number.h"

namespace {

using bench_inputs::kMixSize;
using bench_inputs::Printed;
using bench_inputs::RandomWithExponent;
using number_conversion::ParseNumber;

constexpr int kPasses = 21;

// The texts of a mix, one after another in one buffer, each followed by a
// NUL as strtod needs.
class Mix {
 public:
  explicit Mix(const char* name) : name_(name) {}

  void Add(const std::string& text) {
    starts_.push_back(chars_.size());
    chars_.insert(chars_.end(), text.begin(), text.end());
    chars_.push_back('\0');
  }

  // The views, once every text is in (the buffer no longer moves).
  void Seal() {
    for (std::size_t i = 0; i < starts_.size(); ++i) {
      const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] - 1 : chars_.size() - 1;
      views_.emplace_back(chars_.data() + starts_[i], end - starts_[i]);
    }
  }

  const char* name() const { return name_; }
  const std::vector<std::string_view>& texts() const { return views_; }

 private:
  const char* name_;
  std::vector<char> chars_;
  std::vector<std::size_t> starts_;
  std::vector<std::string_view> views_;
};

std::uint64_t BitsOf(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

// The shortest text that reads back as the double, as programs write it.
std::string Shortest(double value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

// A few random digits with an exponent far outside the doubles: the text
// overflows (or underflows) whatever its digits.
std::string BeyondRange(std::mt19937_64& random, bool over) {
  std::string text = random() % 2 == 0 ? "" : "-";
  text += static_cast<char>('1' + random() % 9);
  const int more = static_cast<int>(random() % 17);
  if (more > 0) text += ".";
  for (int i = 0; i < more; ++i) text += static_cast<char>('0' + random() % 10);
  const int exponent = std::uniform_int_distribution<int>(over ? 309 : 325, 999)(random);
  return text + (over ? "e" : "e-") + std::to_string(exponent);
}

// Subnormals, texts near the smallest normal and the largest finite value,
// zeros, the shown texts of infinities and NaNs, overflowing and
// underflowing texts, each an eighth of the mix, drawn at random.
std::string Extreme(std::mt19937_64& random) {
  static const char* const kZeros[] = {"0", "0.0", "-0", "0e-5", "0.000", "+0"};
  static const char* const kNonFinite[] = {"1.#INF", "-1.#INF", "-1.#IND", "1.#QNAN", "inf", "nan"};
  switch (random() % 8) {
    case 0:
      return Printed("%.17g", RandomWithExponent(random, 0, 0));
    case 1:
      return Shortest(RandomWithExponent(random, 0, 0));
    case 2:
      return Printed("%.17g", RandomWithExponent(random, 1, 3));
    case 3:
      return Printed("%.17g", RandomWithExponent(random, 2043, 2046));
    case 4:
      return kZeros[random() % std::size(kZeros)];
    case 5:
      return kNonFinite[random() % std::size(kNonFinite)];
    case 6:
      return BeyondRange(random, true);
    default:
      return BeyondRange(random, false);
  }
}

std::vector<Mix> BuildMixes() {
  std::mt19937_64 random(20240613);
  std::vector<Mix> mixes = {Mix("typed decimals"), Mix("random bit patterns"),
                            Mix("15 to 17 digits"), Mix("subnormals and extremes"),
                            Mix("24 to 31 digits")};
  const char* const digit_formats[] = {"%.15g", "%.16g", "%.17g"};
  for (std::size_t i = 0; i < kMixSize; ++i) {
    mixes[0].Add(bench_inputs::TypedDecimal(random));
    mixes[1].Add(Shortest(RandomWithExponent(random, 1, 2046)));
    mixes[2].Add(
        Printed(digit_formats[random() % 3], RandomWithExponent(random, 1023 - 60, 1023 + 60)));
    mixes[3].Add(Extreme(random));
    mixes[4].Add(bench_inputs::LongDigits(random));
  }
  for (Mix& mix : mixes) mix.Seal();
  return mixes;
}

// One reader over a whole mix, adding up the bits of its answers so that no
// conversion can be left out. Each reader's loop is a function of its own,
// out of line and on a 64-byte boundary, so that a change to one reader's
// code does not move another's loop to a different alignment.
template <typename Read>
std::uint64_t ReadMix(const Mix& mix, Read read) {
  std::uint64_t sum = 0;
  for (const std::string_view t : mix.texts()) sum += read(t);
  return sum;
}

__attribute__((noinline, aligned(64))) std::uint64_t Ours(const Mix& mix) {
  return ReadMix(mix, [](std::string_view t) {
    const auto v = ParseNumber(t);
    return v ? BitsOf(*v) : std::uint64_t{1};
  });
}

__attribute__((noinline, aligned(64))) std::uint64_t FastFloat(const Mix& mix) {
  return ReadMix(mix, [](std::string_view t) {
    double v = 0;
    const auto result = fast_float::from_chars(t.data(), t.data() + t.size(), v);
    return result.ec == std::errc() ? BitsOf(v) : std::uint64_t{1};
  });
}

__attribute__((noinline, aligned(64))) std::uint64_t FromChars(const Mix& mix) {
  return ReadMix(mix, [](std::string_view t) {
    double v = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), v);
    return result.ec == std::errc() ? BitsOf(v) : std::uint64_t{1};
  });
}

__attribute__((noinline, aligned(64))) std::uint64_t Strtod(const Mix& mix) {
  return ReadMix(mix, [](std::string_view t) { return BitsOf(std::strtod(t.data(), nullptr)); });
}

struct Reader {
  const char* name;
  std::uint64_t (*run)(const Mix&);
};
constexpr Reader kReaders[] = {
    {"ours", &Ours}, {"fast_float", &FastFloat}, {"from_chars", &FromChars}, {"strtod", &Strtod}};

// Texts where ours and strtod answer differently: refusals (subnormals,
// zeros, the texts of infinities and NaNs), exact ties (ours go to the
// smaller magnitude, strtod's to even) and the 24-digit rule. Counted so
// that no speed hides a change.
int Differences(const Mix& mix) {
  int count = 0;
  for (const std::string_view t : mix.texts()) {
    const auto ours = ParseNumber(t);
    const double theirs = std::strtod(t.data(), nullptr);
    if (!ours || BitsOf(*ours) != BitsOf(theirs)) ++count;
  }
  return count;
}

}  // namespace

int main() {
  bench_report::PrintHeader("ParseNumber beside fast_float, std::from_chars and glibc strtod");
  const std::vector<Mix> mixes = BuildMixes();
  std::printf("median of %d interleaved passes over %zu texts a mix, ns per text\n", kPasses,
              kMixSize);
  std::printf("%-24s", "mix");
  for (const Reader& reader : kReaders) std::printf(" %10s", reader.name);
  std::printf(" %12s %10s %10s %10s %11s\n", "ours/fastest", "/fast_float", "/from_chars",
              "/strtod", "differences");
  for (const Mix& mix : mixes) {
    const std::vector<double> seconds = bench_report::MedianPassSeconds(
        std::size(kReaders), kPasses,
        [&](std::size_t i) { benchmark::DoNotOptimize(kReaders[i].run(mix)); });
    std::vector<double> ns;
    for (const double s : seconds) ns.push_back(s * 1e9 / static_cast<double>(mix.texts().size()));
    std::printf("%-24s", mix.name());
    for (const double x : ns) std::printf(" %10.2f", x);
    std::printf(" %12.3f %10.3f %10.3f %10.3f %11d\n",
                bench_report::Ratio(ns[0], bench_report::Fastest({ns.begin() + 1, ns.end()})),
                bench_report::Ratio(ns[0], ns[1]), bench_report::Ratio(ns[0], ns[2]),
                bench_report::Ratio(ns[0], ns[3]), Differences(mix));
    std::fflush(stdout);
  }
  return 0;
}
