#!/usr/bin/env bash
# Builds the benchmark programs and the two programs the memory figures are taken of, then
# runs every benchmark and prints the figures against their targets (scripts/bench.py; its
# options pass through, e.g. --tenants 1,10 for a quick look). The plot goes to
# $BUILD_DIR/bench/tenants.svg, the raw figures to $BUILD_DIR/bench/figures.json.
# Not part of CI: on a loaded machine the timings are too high, so run it on a quiet one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
BUILD_DIR=$build "$root/scripts/build.sh" -DNORVAN_BUILD_BENCHMARKS=ON \
  --target client_bench endpoint_bench tds-endpoint norvan-update
exec python3 "$root/scripts/bench.py" --build "$build" "$@"
