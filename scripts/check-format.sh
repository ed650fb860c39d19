#!/usr/bin/env bash
# Checks that every C++ source and header is formatted as .clang-format says,
# with the clang-format major version named on its first line ("# clang-format
# 14"): another version formats the same style differently, so it is refused
# rather than trusted.
#   scripts/check-format.sh          list the files that differ, fail if any do
#   scripts/check-format.sh --fix    format them in place
# CLANG_FORMAT=... names the program to use (default clang-format-<version>,
# else clang-format).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

fix=false
case "${1:-}" in
  "") ;;
  --fix) fix=true ;;
  *) echo "usage: scripts/check-format.sh [--fix]" >&2; exit 2 ;;
esac

pinned=$(sed -n '1s/^# clang-format \([0-9][0-9]*\)$/\1/p' .clang-format)
if [ -z "$pinned" ]; then
  echo "check-format: the first line of .clang-format must read '# clang-format <major version>'" >&2
  exit 2
fi

tool=${CLANG_FORMAT:-}
if [ -z "$tool" ]; then
  if command -v "clang-format-$pinned" >/dev/null; then
    tool=clang-format-$pinned
  else
    tool=clang-format
  fi
fi
if ! command -v "$tool" >/dev/null; then
  echo "check-format: $tool not found; scripts/setup.sh installs clang-format $pinned" >&2
  exit 2
fi
version=$("$tool" --version 2>/dev/null | sed -n 's/.*clang-format version \([0-9][0-9]*\)\..*/\1/p' || true)
if [ "$version" != "$pinned" ]; then
  echo "check-format: $tool is version ${version:-unknown}, .clang-format is pinned to $pinned" >&2
  exit 2
fi

mapfile -d '' files < <(find src tests bench tools data fuzz -type f \
  \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if $fix; then
  "$tool" -i -- "${files[@]}"
  exit 0
fi

unformatted=()
for f in "${files[@]}"; do
  "$tool" --dry-run -Werror -- "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check-format: not formatted with clang-format $pinned (scripts/check-format.sh --fix):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
