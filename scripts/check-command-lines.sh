#!/usr/bin/env bash
# Holds each PROGRAM to the command-line conventions: --help and --version exit 0 (the version line
# is "<name> <version>"), and a bad option exits 2 with one line on standard error.
# Usage: scripts/check-command-lines.sh PROGRAM...
set -uo pipefail
failed=0
say() { echo "check-command-lines: $*"; failed=1; }
for program in "$@"; do
  name="$(basename "$program")"
  "$program" --help >/dev/null 2>&1 || say "$name --help exits $?"
  version="$("$program" --version 2>&1)" || say "$name --version exits $?"
  [[ "$version" =~ ^"$name "[0-9]+\.[0-9]+\.[0-9]+$ ]] || say "$name --version says \"$version\""
  errors="$("$program" --no-such-option 2>&1 >/dev/null)"
  code=$?
  [ "$code" -eq 2 ] || say "$name --no-such-option exits $code, not 2"
  [ "$(printf '%s\n' "$errors" | wc -l)" -eq 1 ] && [ -n "$errors" ] ||
    say "$name --no-such-option says, in more or less than one line: $errors"
done
[ "$failed" -eq 0 ] && echo "check-command-lines: $# programs keep the conventions"
exit "$failed"
