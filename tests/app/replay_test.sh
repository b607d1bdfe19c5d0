#!/usr/bin/env bash
# Record and replay: the playground demo recorded once replays to the recorded state hash five
# times in a row, drawn or not; a recording cut short ends elsewhere; a broken one is refused
# with its line.
set -uo pipefail
zevivor="$1"; dir="$2"
mkdir -p "$dir"
rec="$dir/demo.rec"
out=$("$zevivor" run --script tests/playtests/playground_demo.yaml --record "$rec" 2>&1) || { echo "FAIL: the demo: $out"; exit 1; }
want=$(echo "$out" | sed -n 's/^recorded .* state hash //p')
[ -n "$want" ] || { echo "FAIL: no hash from the recording run: $out"; exit 1; }
for i in 1 2 3 4 5; do
  args=(run --replay "$rec"); [ $i -eq 5 ] && args+=(--render)
  got=$("$zevivor" "${args[@]}" 2>&1 | sed -n 's/^replay: .* state hash //p')
  [ "$got" = "$want" ] || { echo "FAIL: replay $i gave '$got', the recording $want"; exit 1; }
done
echo "PASS: five replays (the last drawn) end at $want"
head -n 400 "$rec" > "$dir/short.rec"
got=$("$zevivor" run --replay "$dir/short.rec" 2>&1 | sed -n 's/^replay: .* state hash //p')
[ -n "$got" ] && [ "$got" != "$want" ] || { echo "FAIL: a recording cut short ended at the same state"; exit 1; }
echo "PASS: a shorter recording ends elsewhere ($got)"
printf 'zevivor-recording 1\nscene content/scenes/Playground.yaml\nframe 0x1p-6\nevent Teleport 0 0 0 0 0 0\n' > "$dir/bad.rec"
out=$("$zevivor" run --replay "$dir/bad.rec" 2>&1); rc=$?
[ $rc -eq 2 ] && [[ "$out" == *"bad.rec:4: unknown event \"Teleport\""* ]] || { echo "FAIL: a broken recording: exit $rc: $out"; exit 1; }
echo "PASS: a broken recording is refused with its line"
