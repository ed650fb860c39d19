#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang into ${FUZZ_BUILD_DIR:-build-fuzz}
# and runs each for N seconds from its seed corpus in fuzz/corpus/<target>/.
#   scripts/fuzz.sh [--seconds N] [target...]     default: 600 seconds, every target
# New inputs that widen coverage go into build-fuzz/corpus/<target>/ (the seeds
# in the source tree are left as they are); a crash, a hang (-timeout) or a
# sanitizer report ends the run with the input saved as
# build-fuzz/artifacts/<target>/crash-… (or timeout-…, oom-…) and status 1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
all=(fuzz_ini fuzz_go_lines fuzz_connection_string fuzz_bank_codes fuzz_sim)

seconds=600
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --seconds=*) seconds=${1#*=}; shift ;;
    -*) echo "usage: scripts/fuzz.sh [--seconds N] [target...]" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

# Debian's clang package provides clang/clang++; clang-14 is the versioned name.
cc=$(command -v clang++ || command -v clang++-14 || true)
c=$(command -v clang || command -v clang-14 || true)
if [ -z "$cc" ] || [ -z "$c" ]; then
  echo "fuzz.sh: clang is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi

launcher=$(command -v ccache || true)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="$cc" -DCMAKE_C_COMPILER="$c" -DNORVAN_FUZZ=ON \
  -DNORVAN_BUILD_TESTS=OFF -DNORVAN_BUILD_BENCHMARKS=OFF -DNORVAN_BUILD_QT=OFF \
  ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher} >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# The longest input each target takes: a configuration file or a script batch
# is a few kilobytes; a bank code file a few records.
max_len() {
  case "$1" in
    fuzz_connection_string) echo 1024 ;;
    fuzz_bank_codes) echo 2048 ;;
    *) echo 4096 ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  artifacts=$build/artifacts/$t
  mkdir -p "$corpus" "$artifacts"
  log=$build/$t.log
  echo "== $t: ${seconds}s, max_len $(max_len "$t")"
  if "$build/fuzz/$t" "$corpus" "$root/fuzz/corpus/$t" -max_total_time="$seconds" \
       -max_len="$(max_len "$t")" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" >"$log" 2>&1; then
    # The last status line: executions, coverage, corpus size.
    grep -E '^#[0-9]+' "$log" | tail -n 1
    grep -E '^stat::number_of_executed_units' "$log" || true
    echo "   $t: no crash, no hang, no sanitizer report"
  else
    status=1
    grep -E 'ERROR|SUMMARY|property does not hold|==[0-9]+==' "$log" | head -n 20 || true
    echo "   $t: FAILED, input kept in $artifacts/ (log: $log)"
  fi
done
exit $status
