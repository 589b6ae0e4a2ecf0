// Times several implementations of one conversion on the same inputs, pass
// by pass: a pass runs each of them once over the whole mix, the one that
// starts rotating from pass to pass, so that none of them always follows the
// same other and a disturbance from the rest of the machine lands on one
// pass of each, not on all passes of one. Each one's figure is its median
// pass.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench_report {

// run(i) runs implementation i over the whole mix once. Returns, for each of
// the count implementations, the median of `passes` timed passes in
// seconds, after one untimed pass of each that brings the inputs and code
// into the caches.
template <typename Run>
std::vector<double> MedianPassSeconds(std::size_t count, int passes, Run run) {
  for (std::size_t i = 0; i < count; ++i) run(i);
  std::vector<std::vector<double>> times(count);
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t i = (static_cast<std::size_t>(pass) + k) % count;
      const auto start = std::chrono::steady_clock::now();
      run(i);
      const auto stop = std::chrono::steady_clock::now();
      times[i].push_back(std::chrono::duration<double>(stop - start).count());
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& each : times) {
    std::nth_element(each.begin(), each.begin() + passes / 2, each.end());
    medians.push_back(each[static_cast<std::size_t>(passes / 2)]);
  }
  return medians;
}

}  // namespace bench_report
