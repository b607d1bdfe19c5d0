#!/usr/bin/env bash
# Every file under tests/fixtures/hostile/ is input of a kind a typo, a broken export or a
# corrupted download makes. Each must end with the error its "# expect: TEXT" line names (a
# leading ":LINE:COLUMN:" is the file's own place) and the exit its "# exit: N" line gives (2, a
# malformed scene or script, unless it says otherwise), within 10 s and 200 MB (HOSTILE_RSS_MB:
# a sanitizer build needs more for the same work). A "# script" line makes the file a playtest
# rather than a scene.
set -uo pipefail
zevivor="$1"
status=0
measure=()
command -v /usr/bin/time >/dev/null && measure=(/usr/bin/time -f "%M" -o "${TMPDIR:-/tmp}/hostile-rss.$$")
for f in tests/fixtures/hostile/*.yaml; do
  want=$(sed -n 's/^# expect: //p' "$f" | head -1)
  exit_want=$(sed -n 's/^# exit: //p' "$f" | head -1); exit_want=${exit_want:-2}
  case "$want" in :*) want="$f$want" ;; esac
  if grep -q '^# script' "$f"; then args=(run --script "$f"); else args=(run --scene "$f" --frames 2); fi
  start=$(date +%s%N)
  out=$(timeout 10 "${measure[@]}" "$zevivor" "${args[@]}" 2>&1); rc=$?
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  kb=0; [ ${#measure[@]} -gt 0 ] && kb=$(tail -1 "${TMPDIR:-/tmp}/hostile-rss.$$" 2>/dev/null || echo 0)
  if [ $rc -ne "$exit_want" ] || [[ "$out" != *"$want"* ]]; then
    echo "FAIL $f: exit $rc (wanted $exit_want) after $ms ms: $out"; status=1
  elif [ "$kb" -gt $(( ${HOSTILE_RSS_MB:-200} * 1024 )) ]; then
    echo "FAIL $f: $kb KB resident, more than ${HOSTILE_RSS_MB:-200} MB"; status=1
  else
    echo "PASS $f: exit $rc in $ms ms, $kb KB: $want"
  fi
done
rm -f "${TMPDIR:-/tmp}/hostile-rss.$$"
exit $status
