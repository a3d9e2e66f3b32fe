#!/usr/bin/env bash
# The built-in player wins operation N from a store where only operation N is open, with the exact
# command line a person would type; the dumped store must show the next operation opened, the
# payout (1000 + 30 per counted enemy: every enemy down), and no sniper mission marked cleared.
#   usage: autoplay_operation.sh SNIPER N EXPECTED_CASH DATA_DIR
set -euo pipefail
sniper=$1 n=$2 cash=$3 dir=$4
rm -rf "$dir" && mkdir -p "$dir"
printf '{"LevelLoadNow": %d, "AllLevelsClear": 0, "TotalCash": 0}\n' "$n" >"$dir/prefs.json"
out=$("$sniper" --headless --scene MiddleEastScene --autoplay --seconds 600 --dump-prefs --data-dir "$dir" | tail -n 1)
echo "$out"
next=$((n < 10 ? n + 1 : 10))
fail=0
grep -qE "\"LevelLoadNow\":$next[,}]" <<<"$out" || { echo "missing \"LevelLoadNow\":$next" >&2; fail=1; }
grep -qE "\"TotalCash\":$cash[,}]" <<<"$out" || { echo "missing \"TotalCash\":$cash" >&2; fail=1; }
if grep -qE '"level[0-9]+Clear"|"TotalNoOfLevelsCleared"' <<<"$out"; then
    echo "the operation recorded a sniper mission" >&2
    fail=1
fi
exit $fail
