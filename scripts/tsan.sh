#!/usr/bin/env bash
# Builds the test programs whose code runs on more than one thread (the main-thread queue, web
# requests and their workers, the analytics stand-in's background reads and writes, the data
# service's remote catalog read, the clip bank's synthesis) with the thread sanitizer (the tsan
# preset, -O1) and runs each once whole; fails on any report.
# Usage: scripts/tsan.sh [program ...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
programs=("$@")
[ "${#programs[@]}" -gt 0 ] || programs=(tests_platform_threads tests_platform_services tests_platform_sdk
                                         tests_data tests_audio tests_analytics)
"$root/scripts/setup.sh"
cd "$root"
cmake --preset tsan >/dev/null
cmake --build --preset tsan --target "${programs[@]}"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
export POWERSPIRE_ASSETS_DIR="$root/assets"
for program in "${programs[@]}"; do
  echo "== $program (tsan)"
  "build/tsan/tests/$program" --gtest_brief=1
done
echo "thread sanitizer: ${#programs[@]} test programs passed"
