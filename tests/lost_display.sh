#!/bin/bash
# A lost display saves the store: the game runs in a real window on its own X server, the server
# is killed under it, and the game must end by itself (no crash, no hang), saying why, with the
# store saved (a save keeps the file it replaces as prefs.json.previous), its coins intact and no
# temporary file left; and a scenario's mission (its store in memory) ends the same way, status 1.
#
#   lost_display.sh SNIPER WORKDIR        (exit 77, a skip, where there is no X server to run)
set -u
sniper=$1 work=$2
if ! command -v xvfb-run > /dev/null || ! command -v Xvfb > /dev/null; then
  echo "skipped: xvfb-run (Debian's xvfb) is not installed, so there is no display to lose"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work/data" || exit 1
data="$work/data"
printf '{"TotalCash": 777}\n' > "$data/prefs.json"

# Runs the game (its arguments after the first) in a window on an X server of its own, kills the
# server once the game is well into its frame loop, and sets `code` to the game's exit status;
# LOG names the game's standard error, LOCK the data folder's lock file the game takes once its
# store is open ("" for a store in memory). The game must notice and end within a few seconds.
lose_display() {  # LOG LOCK GAME-ARGUMENT...
  local log=$1 lock=$2
  shift 2
  rm -f "$work/display"
  # The server tells its display number on a pipe once it takes connections.
  exec 3> >(cat > "$work/display")
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  local xvfb=$!
  exec 3>&-
  for _ in $(seq 1 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  if [ ! -s "$work/display" ]; then
    echo "the X server did not start:"; cat "$work/xvfb.log"; kill "$xvfb" 2>/dev/null; exit 1
  fi
  DISPLAY=":$(head -n 1 "$work/display")" SDL_VIDEODRIVER=x11 "$sniper" "$@" > "$work/game.out" 2> "$log" &
  local game=$!
  # The lock file holds the game's id once its store is open; the window opens just after.
  for _ in $(seq 1 600); do
    [ -z "$lock" ] || [ "$(cat "$lock" 2>/dev/null)" = "$game" ] && break
    sleep 0.05
  done
  sleep 3  # well into the frame loop, drawing into the window
  if ! kill -0 "$game" 2>/dev/null; then
    echo "the game did not run in the window:"; cat "$log"; kill "$xvfb"; exit 1
  fi
  kill -KILL "$xvfb"
  wait "$xvfb" 2>/dev/null
  for _ in $(seq 1 300); do kill -0 "$game" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$game" 2>/dev/null; then
    echo "the game still runs 15 s after its display went away"; kill -KILL "$game"; exit 1
  fi
  wait "$game"
  code=$?
}

lose_display "$work/game.err" "$data/sniper.lock" --data-dir "$data"
status=0
# 128 + a signal number is a crash (or an abort); the game ends through its own exit.
[ "$code" -lt 128 ] || { echo "the game crashed when its display went away (exit $code):"; cat "$work/game.err"; status=1; }
[ "$code" = 1 ] || { echo "exit $code, expected 1 (ended by the lost display, the store saved)"; status=1; }
grep -q "lost display connection.*saving the store" "$data/sniper.log" &&
  grep -q "the store is saved; the game ends (exit status 1" "$data/sniper.log" ||
  { echo "the log does not say the store was saved:"; cat "$data/sniper.log"; status=1; }
[ -f "$data/prefs.json.previous" ] || { echo "the store was not saved at the end"; ls -la "$data"; status=1; }
grep -q '"TotalCash": 777' "$data/prefs.json" || { echo "the store lost its coins:"; cat "$data/prefs.json"; status=1; }
ls "$data" | grep -q '\.tmp' && { echo "a temporary file was left:"; ls "$data"; status=1; }
[ "$status" = 0 ] && echo "display lost: the game ended with exit $code, the store saved and whole"

# A scenario in the middle of a mission, its store in memory: nothing to save, but the game must
# still end by itself with status 1 (the rest of exit under a live mission freed memory twice).
printf '{"seed": 3, "prefs": {"LoadLevelNow": 1, "FirstTime": "False"}, "start": "Level1", "steps": [{"autoplay": 60}]}\n' \
  > "$work/mission.json"
lose_display "$work/scenario.err" "" --data-dir "$work/scenario-data" --scenario "$work/mission.json"
if [ "$code" != 1 ] || grep -q "double free\|corruption\|Aborted" "$work/scenario.err"; then
  echo "a scenario's mission ended with exit $code when its display went away (expected 1):"
  tail -5 "$work/scenario.err"; status=1
else
  echo "display lost in a scenario's mission: the game ended with exit 1"
fi
exit $status
