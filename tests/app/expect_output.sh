#!/usr/bin/env bash
# expect_output.sh EXIT TEXT COMMAND...: runs COMMAND and passes when it exits with EXIT and its
# output (stdout and stderr) holds TEXT.
set -uo pipefail
want_rc="$1"; want="$2"; shift 2
out=$("$@" 2>&1); rc=$?
echo "$out"
if [ "$rc" -ne "$want_rc" ]; then echo "expected exit $want_rc, got $rc"; exit 1; fi
if [[ "$out" != *"$want"* ]]; then echo "expected the output to hold: $want"; exit 1; fi
