#!/usr/bin/env bash
# Installs what is missing, builds every configuration and passes every test:
# the sanitizer build with all suites, the fuzzers for a bounded time, the
# optimised build with the benchmarks (built, not run), the engine suite
# cross-built for s390x (big-endian), arm64, armhf and armel (32-bit, where
# the compiler has no 128-bit integer) and run under qemu-user, and
# the Debian package
# (the source package built as documented, its no-display suites run in it,
# then rebuilt from the unpacked .dsc without them to show it is reproducible,
# then checked), and the Windows stage (the cross build, its suites and its
# installer under Wine).
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds="${TORVANE_FUZZ_SECONDS:-60}"
jobs="$(nproc)"

stage() {
  local name="$1"
  shift
  local start=$SECONDS
  echo "==> ${name}"
  "$@"
  echo "<== ${name}: $((SECONDS - start)) s"
}

run_fuzzers() {
  local dir=build/fuzz/fuzz pids=() status=0 name
  for name in parse_number_fuzz format_number_fuzz; do
    local corpus="build/fuzz/corpus-${name}"
    rm -rf "$corpus" && mkdir -p "$corpus"
    "$dir/$name" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$corpus" "fuzz/corpus/${name%_fuzz}" \
      >"build/fuzz/${name}.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  for name in parse_number_fuzz format_number_fuzz; do
    grep -E '^stat::number_of_executed_units|^Done|ERROR|SUMMARY' "build/fuzz/${name}.log" | sed "s/^/${name}: /" || true
  done
  if [ "$status" -ne 0 ]; then
    tail -n 60 build/fuzz/*.log
    return 1
  fi
}

# The engine suite built by Debian's cross compiler for another architecture
# (with GoogleTest from its sources) and run there under qemu-user; the
# suite's host-side script test runs natively (cmake/run-target.sh).
cross_engine_suite() {
  local arch="$1"
  cmake --preset "$arch" >/dev/null
  cmake --build --preset "$arch" -j "$jobs"
  ctest --preset "$arch" -j "$jobs"
}

stage "install packages" bash scripts/install-deps.sh --test
stage "sanitizer build" bash -c "cmake --preset asan >/dev/null && cmake --build --preset asan -j $jobs"
stage "tests" ctest --preset asan -j "$jobs"
stage "script tests" bash tests/scripts/scripts_test.sh
stage "engine suite on s390x (qemu-user)" cross_engine_suite s390x
stage "engine suite on arm64 (qemu-user)" cross_engine_suite arm64
stage "engine suite on armhf (qemu-user)" cross_engine_suite armhf
stage "engine suite on armel (qemu-user)" cross_engine_suite armel
stage "fuzz build" bash -c "cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j $jobs"
stage "fuzzers (${fuzz_seconds} s each)" run_fuzzers
stage "release build with benchmarks" bash -c "cmake --preset release >/dev/null && cmake --build --preset release -j $jobs"
stage "Debian package" bash packaging/check-deb.sh build/deb
# The Windows build, its suites and its installer under Wine; a round that
# leaves them to another round of the same commit sets TORVANE_SKIP_WINDOWS=1.
if [ "${TORVANE_SKIP_WINDOWS:-0}" = 1 ]; then
  echo "==> Windows stage: skipped (TORVANE_SKIP_WINDOWS=1)"
else
  stage "Windows stage" bash scripts/test-windows.sh
fi
