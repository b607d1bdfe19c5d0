#!/usr/bin/env bash
# The include-direction check itself: a planted backwards include fails it with its file:line,
# includes that keep the direction (and subfolders given a place of their own) pass.
set -uo pipefail
check="$1"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/engine" "$tmp/src/game" "$tmp/src/ui/menus"
printf 'engine\nui\ngame\nui/menus\n' > "$tmp/layers"
printf '#include "engine/A.h"\n' > "$tmp/src/game/B.h"
printf '#include <vector>\n#include "game/B.h"\n' > "$tmp/src/ui/menus/Menu.h"
printf '#pragma once\n' > "$tmp/src/engine/A.h"
out=$("$check" --layers "$tmp/layers" "$tmp/src" 2>&1); rc=$?
[ $rc -eq 0 ] || { echo "FAIL: a clean tree was refused: $out"; exit 1; }
printf '#pragma once\n\n#include "ui/menus/Menu.h"\n' > "$tmp/src/engine/A.h"
out=$("$check" --layers "$tmp/layers" "$tmp/src" 2>&1); rc=$?
echo "$out"
[ $rc -eq 1 ] || { echo "FAIL: exit $rc, wanted 1"; exit 1; }
[[ "$out" == *"src/engine/A.h:3: includes \"ui/menus/Menu.h\": ui/menus sits above engine"* ]] || { echo "FAIL: no file:line"; exit 1; }
echo "PASS"
