#!/bin/bash
# One data folder, one game, and a game told to end saves as a quit does.
#
#   one_game_per_data_folder.sh SNIPER WORKDIR
#
# For each of SIGTERM and SIGHUP: a first game runs headless on a data folder holding a store; a
# second game on the same folder is refused with a clear message (exit 2) and leaves the store's
# bytes as they were; then the first game gets the signal, ends with status 0 through its frame
# loop (its log says so) and leaves a store that still holds the player's coins, with no
# temporary file behind.
set -u
sniper=$1 work=$2
status=0
for sig in TERM HUP; do
  data="$work/$sig"
  rm -rf "$data" && mkdir -p "$data" || exit 1
  printf '{"TotalCash": 777}\n' > "$data/prefs.json"
  "$sniper" --headless --data-dir "$data" > "$data/first.out" 2> "$data/first.err" &
  first=$!
  # The lock file holds the first game's id once it holds the lock (its signal handlers are in
  # place before that).
  for _ in $(seq 1 600); do
    [ "$(cat "$data/sniper.lock" 2>/dev/null)" = "$first" ] && break
    sleep 0.05
  done
  if [ "$(cat "$data/sniper.lock" 2>/dev/null)" != "$first" ]; then
    echo "SIG$sig: the first game never took the lock"; cat "$data/first.err"; kill "$first"; exit 1
  fi
  cp "$data/prefs.json" "$data/before.json"
  "$sniper" --headless --seconds 1 --data-dir "$data" > /dev/null 2> "$data/second.err"
  second=$?
  if [ "$second" != 2 ] || ! grep -q "already using the data folder" "$data/second.err"; then
    echo "SIG$sig: the second game was not refused (exit $second):"; cat "$data/second.err"; status=1
  fi
  cmp -s "$data/before.json" "$data/prefs.json" || { echo "SIG$sig: the second game changed the store"; status=1; }
  sleep 0.5  # the first game well into its frame loop
  kill -s "$sig" "$first"
  wait "$first"
  code=$?
  [ "$code" = 0 ] || { echo "SIG$sig: the first game ended with $code:"; cat "$data/first.err"; status=1; }
  grep -q "ending on .*saving as a quit does" "$data/sniper.log" || { echo "SIG$sig: no save on the signal"; status=1; }
  grep -q '"TotalCash": 777' "$data/prefs.json" || { echo "SIG$sig: the store lost its coins:"; cat "$data/prefs.json"; status=1; }
  ls "$data" | grep -q '\.tmp' && { echo "SIG$sig: a temporary file was left"; ls "$data"; status=1; }
done
[ "$status" = 0 ] && echo "the second game was refused, the store kept, and both signals saved"
exit $status
