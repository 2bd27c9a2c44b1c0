#!/bin/sh
# expect_refused.sh EXPECTED COMMAND...: COMMAND must exit with 1 and print every line of the file
# EXPECTED (as a fixed text somewhere in its output); a line starting with "!" must not be printed.
expected=$1
shift
out=$("$@" 2>&1)
code=$?
printf '%s\n' "$out"
[ "$code" -eq 1 ] || { echo "exit code $code, expected 1"; exit 1; }
while IFS= read -r line; do
  case $line in
    '') ;;
    !*) ! printf '%s\n' "$out" | grep -qF -- "${line#!}" || { echo "printed: ${line#!}"; exit 1; } ;;
    *) printf '%s\n' "$out" | grep -qF -- "$line" || { echo "missing: $line"; exit 1; } ;;
  esac
done < "$expected"
