#!/usr/bin/env bash
# make lint's format stage fails on a planted format error and passes the same code formatted.
# The files go in a folder of the checkout, so the project's .clang-format applies.
set -uo pipefail
lint="$1"; dir="$2"
mkdir -p "$dir"
printf 'int Twice(int x) {\n    return 2 * x;\n}\n' > "$dir/Good.cpp"
printf 'int Twice(int x){ return 2*x; }\n' > "$dir/Bad.cpp"
"$lint" --format-only "$dir/Good.cpp" || { echo "FAIL: formatted code refused"; exit 1; }
out=$("$lint" --format-only "$dir/Bad.cpp" 2>&1); rc=$?
echo "$out"
[ $rc -ne 0 ] || { echo "FAIL: a format error passed"; exit 1; }
[[ "$out" == *"Bad.cpp:1:"*"code should be clang-formatted"* ]] || { echo "FAIL: no file:line"; exit 1; }
echo PASS
