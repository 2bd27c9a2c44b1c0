#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the C++ files of src/, tools/, bench/, tests/ and
# fuzz/; prints every finding once as file:line:col and exits 1 on any finding or failed file.
# Usage: scripts/tidy.sh [--all [--record] | --since REV] [-j JOBS]
#   --all        every file (about 20 minutes on two cores)
#   --record     with --all on a clean checkout: when nothing is found, writes the commit to
#                .ci/tidy-clean (commit that file), the base the checks on main start from
#   --since REV  the files changed since REV, and the files that include a changed header
#   (neither)    the files changed since the merge base with main; on main itself (as in CI), since
#                the commit in .ci/tidy-clean, at which the whole tree had no findings
# The compilation databases are configured here, never built: build/tidy (the release preset, one
# file per compile command) and build/tidy-fuzz for fuzz/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
mode=changed base="" jobs="$(nproc)" record=0
clean_file=.ci/tidy-clean
[ "$jobs" -gt 8 ] && jobs=8
while [ $# -gt 0 ]; do
  case "$1" in
    --all) mode=all ;;
    --record) record=1 ;;
    --since) base="${2:?--since needs a revision}"; shift ;;
    -j) jobs="${2:?-j needs a number}"; shift ;;
    *) echo "tidy: unknown argument '$1' (usage: scripts/tidy.sh [--all [--record] | --since REV] [-j JOBS])"; exit 2 ;;
  esac
  shift
done
if [ "$record" = 1 ]; then
  [ "$mode" = all ] || { echo "tidy: --record needs --all"; exit 2; }
  [ -z "$(git status --porcelain --untracked-files=no)" ] ||
    { echo "tidy: --record needs a checkout without uncommitted changes (the commit is what is recorded)"; exit 2; }
fi
tidy="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
[ -n "$tidy" ] || { echo "tidy: clang-tidy is not installed (apt-get install clang-tidy)"; exit 2; }

mapfile -t sources < <(git ls-files 'src/*.cpp' 'tools/*.cpp' 'bench/*.cpp' 'tests/*.cpp' 'fuzz/*.cpp' \
                       | grep -v '^tools/layer-check/testdata/' | grep -v '/web/')

if [ "$mode" = changed ]; then
  if [ -z "$base" ]; then
    if [ "$(git rev-parse HEAD)" != "$(git rev-parse -q --verify main || true)" ] && git rev-parse -q --verify main >/dev/null; then
      base="$(git merge-base HEAD main)"
    elif [ -f "$clean_file" ]; then
      base="$(tr -d '[:space:]' <"$clean_file")"
      if ! git merge-base --is-ancestor "$base" HEAD 2>/dev/null; then
        echo "tidy: $clean_file names ${base:-nothing}, which is not in this history: every file"
        base=""
      fi
    fi
  fi
  if [ -z "$base" ]; then
    mode=all
  else
    mapfile -t changed < <(git diff --name-only "$base" -- ; git ls-files --others --exclude-standard)
    if printf '%s\n' "${changed[@]}" | grep -qx '\.clang-tidy'; then
      echo "tidy: the checks changed since ${base:0:10}: every file"
      mode=all
    fi
  fi
fi

if [ "$mode" = all ]; then
  files=("${sources[@]}")
else
  # A changed header is checked through its namesake .cpp and the .cpp files that include it; when only
  # headers include it, through the .cpp files that include those, and so on up.
  mapfile -t headers < <(git ls-files 'src/*.h' 'tools/*.h' 'bench/*.h' 'tests/*.h' 'fuzz/*.h' \
                         | grep -v '^tools/layer-check/testdata/')
  declare -A wanted=() known=()
  for s in "${sources[@]}"; do known["$s"]=1; done
  includers() {
    local name; name="$(basename "$1")"
    printf '%s\n' "${sources[@]}" "${headers[@]}" \
      | xargs grep -lE "#include [\"<]([^\"<>]*/)?${name//./\\.}[\">]" 2>/dev/null || true
  }
  for f in "${changed[@]}"; do
    [ -f "$f" ] || continue
    case "$f" in
      *.cpp) [ -n "${known[$f]:-}" ] && wanted["$f"]=1 ;;
      *.h)
        declare -A seen=(["$f"]=1)
        level=("$f") found=0
        while [ "${#level[@]}" -gt 0 ] && [ "$found" = 0 ]; do
          next=()
          for h in "${level[@]}"; do
            [ -n "${known[${h%.h}.cpp]:-}" ] && wanted["${h%.h}.cpp"]=1 found=1
            while IFS= read -r s; do
              case "$s" in
                *.cpp) wanted["$s"]=1 found=1 ;;
                *.h) [ -z "${seen[$s]:-}" ] && seen["$s"]=1 && next+=("$s") ;;
              esac
            done < <(includers "$h")
          done
          level=("${next[@]}")
        done
        unset seen
        ;;
    esac
  done
  files=()
  for s in "${sources[@]}"; do [ -n "${wanted[$s]:-}" ] && files+=("$s"); done
  echo "tidy: ${#files[@]} files changed since ${base:0:10} or include a changed header"
fi
[ "${#files[@]}" -gt 0 ] || { echo "tidy: nothing to check"; exit 0; }

# Configuring writes each database afresh, with the files added since; batches off, so that every
# file has its own command (CI builds in batches).
if printf '%s\n' "${files[@]}" | grep -qv '^fuzz/'; then
  cmake --preset release -B build/tidy -DCMAKE_UNITY_BUILD=OFF >/dev/null
fi
if printf '%s\n' "${files[@]}" | grep -q '^fuzz/'; then
  cmake --preset fuzz -B build/tidy-fuzz -DCMAKE_UNITY_BUILD=OFF >/dev/null
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# One clang-tidy per file; its report goes to a file of its own, its exit status beside it.
# The flags of g++ that clang does not know are left alone rather than reported.
export tidy out
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} bash -c '
  f="$1"; db=build/tidy; case "$f" in fuzz/*) db=build/tidy-fuzz ;; esac
  log="$out/$(printf "%s" "$f" | tr "/" "_")"
  "$tidy" -p "$db" --quiet --extra-arg=-Wno-unknown-warning-option "$f" >"$log" 2>&1
  echo $? >"$log.rc"' _ {}

# Findings: "path:line:col: warning|error: ... [check]", a header's once however many files include it,
# named by its path in the tree (headers are reached through the layer roots' links).
status=0
: >"$out/findings"
for f in "${files[@]}"; do
  log="$out/$(printf '%s' "$f" | tr '/' '_')"
  grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log" >>"$out/findings" || true
  rc="$(cat "$log.rc")"
  if [ "$rc" != 0 ] && ! grep -qE '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log"; then
    echo "tidy: clang-tidy failed on $f (exit $rc):"; sed -n 1,20p "$log"; status=1
  fi
done
mapfile -t findings < <(while IFS= read -r line; do
  path="${line%%:*}"
  real="$(realpath -m "$path")"
  printf '%s:%s\n' "${real#"$root"/}" "${line#*:}"
done <"$out/findings" | sort -u)
if [ "${#findings[@]}" -gt 0 ]; then
  printf '%s\n' "${findings[@]}"
  echo "tidy: ${#findings[@]} findings in ${#files[@]} files"
  exit 1
fi
[ "$status" = 0 ] && echo "tidy: ${#files[@]} files, no findings"
if [ "$status" = 0 ] && [ "$record" = 1 ]; then
  git rev-parse HEAD >"$clean_file"
  echo "tidy: the whole tree is clean at $(git rev-parse --short HEAD); commit $clean_file"
fi
exit "$status"
