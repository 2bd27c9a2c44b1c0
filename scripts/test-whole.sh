#!/usr/bin/env bash
# Runs every GoogleTest program of a build whole, in one process: once in its own order and once
# per seed shuffled. Faults of teardown order (a registration or a subscription that outlives what
# it points at) only show when tests share a process; ctest runs each program once whole and
# shuffled too (Whole.*), this tries more orders.
# Usage: scripts/test-whole.sh [SEEDS] [PRESET]   (default: 5 seeds, release; build it first)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seeds="${1:-5}"
dir="$root/build/${2:-release}/tests"
jobs="${JOBS:-4}"
export POWERSPIRE_ASSETS_DIR="$root/assets"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

runs=()
for program in "$dir"/tests_*; do
  [ -x "$program" ] || continue
  runs+=("$(basename "$program") plain")
  for seed in $(seq 1 "$seeds"); do runs+=("$(basename "$program") $seed"); done
done
[ "${#runs[@]}" -gt 0 ] || { echo "no test programs in $dir (build the preset first)"; exit 2; }

run_one() {
  local program="$1" seed="$2" log="$logs/$1.$2.log"
  local args=()
  [ "$seed" = plain ] || args=(--gtest_shuffle "--gtest_random_seed=$seed")
  if "$dir/$program" "${args[@]}" >"$log" 2>&1; then rm -f "$log"; else echo "exit $?" >>"$log"; fi
}
export -f run_one
export dir logs

printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$1"'
failed=0
for log in "$logs"/*.log; do
  [ -e "$log" ] || continue
  failed=$((failed + 1))
  name="$(basename "$log" .log)"
  echo "FAIL ${name%.*} (order: ${name##*.}); last lines:"
  tail -n 15 "$log" | sed 's/^/    /'
done
echo "${#runs[@]} whole runs of $((${#runs[@]} / (seeds + 1))) programs, $failed failed"
[ "$failed" -eq 0 ]
