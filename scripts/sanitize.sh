#!/usr/bin/env bash
# Builds the test programs of the stores, readers, services and data layers with the address and
# undefined-behaviour sanitizers (the asan preset) and runs them; fails on any report.
# A whole asan build of every program would about double the CI time on a small machine, so the
# programs that read outside input and keep the player's data are the ones chosen here.
# Usage: scripts/sanitize.sh [program ...]   (default: the chosen list below)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
programs=("$@")
[ "${#programs[@]}" -gt 0 ] || programs=(tests_platform_base tests_platform_json tests_platform_files tests_platform_settings
                                         tests_platform_services tests_platform_sdk tests_tools_services
                                         tests_model tests_data tests_checks_catalog tests_app)
"$root/scripts/setup.sh"
cd "$root"
cmake --preset asan >/dev/null
cmake --build --preset asan --target "${programs[@]}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export POWERSPIRE_ASSETS_DIR="$root/assets"
for program in "${programs[@]}"; do
  echo "== $program (asan)"
  "build/asan/tests/$program" --gtest_brief=1
done
echo "sanitizers: ${#programs[@]} test programs passed"
