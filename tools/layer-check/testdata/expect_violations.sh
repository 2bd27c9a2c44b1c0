#!/bin/sh
# expect_violations.sh TOOL DIR: the checker must refuse the tree in DIR with exit code 1, naming each
# include that goes up a layer and the file in no layer; a table with a cycle is refused with 2.
out=$("$1" "$2" 2>&1)
code=$?
printf '%s\n' "$out"
[ "$code" -eq 1 ] || { echo "exit code $code, expected 1"; exit 1; }
for line in \
  'src/low/low.cpp:3: low may not include "high/high.h"' \
  'tests/low/low_test.cpp:2: low may not include "high/high.h"' \
  'src/stray/stray.h:1: lies in no folder of the layer table' \
  '6 files, 3 includes outside the layer table'; do
  printf '%s\n' "$out" | grep -qF -- "$line" || { echo "missing: $line"; exit 1; }
done
out=$("$1" --table "$2/cycle.txt" "$2" 2>&1)
code=$?
printf '%s\n' "$out"
[ "$code" -eq 2 ] || { echo "exit code $code for a cycle, expected 2"; exit 1; }
printf '%s\n' "$out" | grep -qF 'use each other' || { echo "missing: the cycle"; exit 1; }
