// What the benchmarks here print: a header naming the machine, compiler and
// flags, each Google Benchmark's fastest repetition as collected from the
// runs, and ratios of ours to what ran beside it in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#ifndef TORVANE_BENCH_FLAGS
#define TORVANE_BENCH_FLAGS "unknown"
#endif

namespace bench_report {

#if defined(__clang__)
constexpr const char* kCompiler = "clang++ " __clang_version__;
#else
constexpr const char* kCompiler = "g++ " __VERSION__;
#endif

inline std::string CpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "unknown";
}

// The title, then the machine, compiler and flags the figures belong to.
inline void PrintHeader(const char* title) {
  std::printf("%s\nmachine:  %s\ncompiler: %s\nflags:    %s\n\n", title, CpuModel().c_str(),
              kCompiler, TORVANE_BENCH_FLAGS);
}

// Passes every run on to the console and keeps, per benchmark, its fastest
// repetition, in the benchmark's own time unit per iteration. A benchmark
// that did not run reads 0.
class TimeCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      const double time = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "min") KeepMinimum(name, time);
      } else if (run.iterations > 0) {
        KeepMinimum(name, time);
      }
    }
  }

  // The fastest repetition: of the repetitions reported, or their "min"
  // aggregate where only aggregates are reported.
  double Minimum(const std::string& name) const {
    const auto found = minimum_.find(name);
    return found == minimum_.end() ? 0 : found->second;
  }

 private:
  void KeepMinimum(const std::string& name, double time) {
    const auto found = minimum_.find(name);
    if (found == minimum_.end() || time < found->second) minimum_[name] = time;
  }

  std::map<std::string, double> minimum_;
};

// The smallest of the times that were measured (above 0); 0 if none was.
inline double Fastest(const std::vector<double>& times) {
  double fastest = 0;
  for (const double time : times) {
    if (time > 0 && (fastest == 0 || time < fastest)) fastest = time;
  }
  return fastest;
}

// Ours over another time of the same run; 0 where either was not measured.
inline double Ratio(double ours, double other) {
  return ours > 0 && other > 0 ? ours / other : 0.0;
}

}  // namespace bench_report
