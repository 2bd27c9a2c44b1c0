#!/usr/bin/env bash
# Builds every test program with the address and undefined-behaviour sanitizers (the asan preset:
# -O0 with line tables only, the cheapest build that still names the line of a report) and runs each
# once whole; fails on any report. The end-to-end programs start the sanitized game themselves.
# Usage: scripts/sanitize.sh [program ...]   (default: every tests_* program)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cd "$root"
cmake --preset asan >/dev/null
programs=("$@")
[ "${#programs[@]}" -gt 0 ] ||
  mapfile -t programs < <(cmake --build --preset asan --target help | grep -oE '^tests_[a-z0-9_]+:' | tr -d : | sort -u)
cmake --build --preset asan --target "${programs[@]}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt"
export POWERSPIRE_ASSETS_DIR="$root/assets"
for program in "${programs[@]}"; do
  echo "== $program (asan)"
  "build/asan/tests/$program" --gtest_brief=1
done
echo "sanitizers: ${#programs[@]} test programs passed"
