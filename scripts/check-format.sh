#!/usr/bin/env bash
# Checks that every C++ file of the tree follows .clang-format; names each file that does not.
# Usage: scripts/check-format.sh [--fix]   (--fix formats them in place)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
format="$(command -v clang-format-14 || command -v clang-format || true)"
[ -n "$format" ] || { echo "check-format: clang-format is not installed (apt-get install clang-format)"; exit 2; }
mapfile -t files < <(git ls-files '*.h' '*.cpp' | grep -v '^tools/layer-check/testdata/')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -n 100 -P "$(nproc)" "$format" --dry-run 2>&1 \
                    | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ "${#bad[@]}" -gt 0 ]; then
  printf 'not formatted: %s\n' "${bad[@]}"
  echo "check-format: ${#bad[@]} of ${#files[@]} files differ from .clang-format (scripts/check-format.sh --fix)"
  exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
