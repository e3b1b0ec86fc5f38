#!/bin/sh
# A quick pass over the benchmarks, for their figures only: every program at
# a small bounded size, nothing compared against a target.
#   benchmarks/figures.sh BUILD_DIR
set -eu
build=${1:?the build folder}
run() {
  echo "== $*"
  "$@" --benchmark_min_time=0.05 2>&1 | grep -E '^(BM_|-|Benchmark)' || true
}
run "$build/benchmarks/layout/layout_benchmarks" --benchmark_filter='BM_ParseRatio'
run "$build/benchmarks/engine/engine_benchmarks"
VELORINE_BENCH_LEVELS="1 3" run "$build/benchmarks/levels/level_frame_benchmarks" --benchmark_filter='BM_LevelFrame/'
run "$build/benchmarks/backend/turn_benchmarks"
