#!/usr/bin/env bash
# Every scene under tests/fixtures/bad/ breaks one rule and says how in its "# expect: TEXT" line.
# `zevivor check` must fail on it with that text; where the text starts with ":LINE:COLUMN:" the
# scene must also fail to load for a run (exit 2) at that place.
set -uo pipefail
zevivor="$1"
status=0
for f in tests/fixtures/bad/*.yaml; do
  want=$(sed -n 's/^# expect: //p' "$f" | head -1)
  if [ -z "$want" ]; then echo "FAIL $f: no '# expect:' line"; status=1; continue; fi
  case "$want" in :*) want="$f$want" ;; esac
  out=$("$zevivor" check "$f" 2>&1); rc=$?
  if [ $rc -ne 1 ] || [[ "$out" != *"$want"* ]]; then
    echo "FAIL $f: check exited $rc with: $out"; status=1
  else
    echo "PASS $f: check: $want"
  fi
  if [[ "$want" == "$f:"* ]]; then
    out=$("$zevivor" run --scene "$f" --frames 1 2>&1); rc=$?
    if [ $rc -ne 2 ] || [[ "$out" != *"$want"* ]]; then
      echo "FAIL $f: run exited $rc with: $out"; status=1
    else
      echo "PASS $f: load: $want"
    fi
  fi
done
exit $status
