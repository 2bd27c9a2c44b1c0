#!/bin/sh
# expect_tall.sh TOOL CATALOG SOLUTIONS: a tower of 27 floors is won, but the camera must show it whole,
# so its numbers shrink below a readable size: the check names the level and the stop and exits 1.
out=$("$1" check "$2" --solutions "$3" --challenges "$3/challenges.json" 2>&1)
code=$?
printf '%s\n' "$out"
[ "$code" -eq 1 ] || { echo "exit code $code, expected 1"; exit 1; }
for line in \
  'Levels[0]: its numbers are too small to read at the start stop' \
  'px high where 14 px are needed' \
  'too tall or too wide for one screen' \
  'level 0: won (27 drops'; do
  printf '%s\n' "$out" | grep -qF -- "$line" || { echo "missing: $line"; exit 1; }
done
if printf '%s\n' "$out" | grep -qF 'the sky and ground end inside the view'; then
  echo "the backdrop does not cover the zoomed-out view"; exit 1
fi
