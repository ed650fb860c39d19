#!/usr/bin/env bash
# Set-up, build and the whole test suite, the format check, a short run of
# each fuzz target (scripts/fuzz.sh, into ${BUILD_DIR}-fuzz), then the build
# and the suite once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (into ${BUILD_DIR}-asan).
#   scripts/test.sh           all of it
#   scripts/test.sh --quick   without the fuzz runs and the sanitizer pass
# With CI=true (as .ci/run is started) compiler warnings are errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

quick=false
for a in "$@"; do
  case "$a" in
    --quick) quick=true ;;
    *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
  esac
done

# Always named, so a CI run does not leave -Werror in a developer's build tree.
werror=OFF
[ "${CI:-}" = true ] && werror=ON

step() { printf '\n== %s (%dm%02ds)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60)); }

step "set-up"
"$root/scripts/setup.sh"
step "build"
BUILD_DIR=$build "$root/scripts/build.sh" -DNORVAN_WERROR=$werror
step "tests"
(cd "$build" && ctest --output-on-failure -j "$(nproc)")
step "format"
"$root/scripts/check-format.sh"
if $quick; then
  step "done (fuzz runs and sanitizer pass skipped)"
  exit 0
fi

# A smoke run: the targets build and each holds up for a while from its seed
# corpus. The long runs are a developer's (README, "Fuzzing").
step "fuzz (short runs)"
FUZZ_BUILD_DIR=$build-fuzz "$root/scripts/fuzz.sh" --seconds 20

# The sanitizer build leaves out the benchmarks (timing figures mean nothing
# there and ctest does not run them). Warnings are gated by the build above:
# GCC warns differently with sanitizers compiled in, including false alarms
# from its own headers.
source "$root/scripts/sanitizer-env.sh"
step "sanitizer build"
BUILD_DIR=$build-asan "$root/scripts/build.sh" -DNORVAN_SANITIZE=ON -DNORVAN_WERROR=OFF \
  -DNORVAN_BUILD_BENCHMARKS=OFF
step "sanitizer tests"
(cd "$build-asan" && ctest --output-on-failure -j "$(nproc)")
step "done"
