#!/bin/sh
# expect_broken.sh TOOL CATALOG SOLUTIONS: the tool must exit with 1 and name every problem of
# broken_levels.json, and win its level 0 (the built-in level 11) from the given solutions, which the
# built-in level 0 would not.
out=$("$1" check "$2" --solutions "$3" 2>&1)
code=$?
printf '%s\n' "$out"
[ "$code" -eq 1 ] || { echo "exit code $code, expected 1"; exit 1; }
for line in \
  'Levels[1].PrefabId: level template "no_such_level" is not registered' \
  'Levels[1].Towers[1].PrefabId: tower template "no_such_tower" is not registered' \
  'Levels[1].Towers[1].Floors[0].Objs: holds 4 objects but floor template "normal_floor" has 3 slots' \
  'Levels[1].Towers[1].Floors[0].Objs[3].PrefabId: interactable template "no_such_enemy" is not registered' \
  'Levels[1].Towers[1].Floors[1].RequiredFloorIndex[0]: names floor 2, which has no objects' \
  'Levels[1].Towers[1].Floors[3]: can never be unlocked' \
  'Levels[2]: has nothing to meet' \
  'level 0: won (1 drop' \
  'Levels[1]: no recorded solution' \
  'level 1: not played' \
  '3 levels, 1 won'; do
  printf '%s\n' "$out" | grep -qF -- "$line" || { echo "missing: $line"; exit 1; }
done
