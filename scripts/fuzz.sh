#!/usr/bin/env bash
# Builds the libFuzzer targets (clang) and runs each for a fixed time; fails on a crash.
# Usage: scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
"$root/scripts/setup.sh"
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_targets
cd "$root"
shopt -s nullglob
targets=(build/fuzz/fuzz/fuzz_*)
[ "${#targets[@]}" -gt 0 ] || { echo "no fuzz targets built"; exit 1; }
for target in "${targets[@]}"; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  corpus_seed="fuzz/corpus/${name#fuzz_}"
  work="$(mktemp -d)"
  [ -d "$corpus_seed" ] && cp -r "$corpus_seed/." "$work/"
  echo "== $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 "$work" 2>&1 | tail -n 12
  rm -rf "$work"
done
echo "fuzzing: ${#targets[@]} targets ran without a crash"
