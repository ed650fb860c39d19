#!/usr/bin/env bash
# Configures and builds the project into ${BUILD_DIR:-build} (Release with debug info).
# Arguments of the form -DNAME=VALUE go to the configure step (for example
# -DNORVAN_SANITIZE=ON), all others to the build step (for example --target X).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
configure=()
buildargs=()
for a in "$@"; do
  case "$a" in
    -D*) configure+=("$a") ;;
    *) buildargs+=("$a") ;;
  esac
done
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" "${buildargs[@]}"
