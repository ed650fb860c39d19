#!/usr/bin/env bash
# Line coverage of the simulated server (src/sim), by the whole test suite and by
# the catalogue's runs alone (the update run twice over the demo databases and twice
# over databases holding only the product's base schema). Builds into
# ${BUILD_DIR:-build-coverage} without optimisation, so that lines count as written.
# Prints both summaries; the traces stay in the build folder (sim-suite.info,
# sim-catalogue.info) for genhtml.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-coverage}
"$root/scripts/setup.sh"
if ! command -v lcov >/dev/null; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends lcov
fi
BUILD_DIR=$build "$root/scripts/build.sh" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g" \
  -DCMAKE_CXX_FLAGS=--coverage -DCMAKE_EXE_LINKER_FLAGS=--coverage \
  -DCMAKE_SHARED_LINKER_FLAGS=--coverage -DNORVAN_WERROR=OFF

trace() {  # name: capture the counters, keep src/sim, print the summary
  lcov --quiet --capture --directory "$build" --output-file "$build/all-$1.info" 2>/dev/null
  lcov --quiet --extract "$build/all-$1.info" "$root/src/sim/*" --output-file "$build/sim-$1.info"
  echo "src/sim, $2:"
  lcov --summary "$build/sim-$1.info" 2>&1 | grep -E 'lines|functions'
}

lcov --quiet --zerocounters --directory "$build"
(cd "$build" && ctest -j "$(nproc)" --output-on-failure >/dev/null) || echo "(some tests failed; the coverage counts all the same)"
trace suite "the whole test suite"

lcov --quiet --zerocounters --directory "$build"
"$build/tests/run/run_sim_tests" --gtest_filter='SimulatedRunTest.TheWholeCatalogueTwiceLeavesTheSecondRunQuiet' >/dev/null
trace catalogue "the catalogue's runs alone"
