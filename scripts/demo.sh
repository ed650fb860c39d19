#!/usr/bin/env bash
# Set-up, build and one update run over the bundled demo databases (simulated server).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target norvan-update
exec "${BUILD_DIR:-$root/build}/src/app/norvan-update" --demo "$@"
