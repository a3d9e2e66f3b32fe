#!/usr/bin/env bash
# The built-in player wins mission N from a store where mission N-1 is cleared, with the exact
# command line a person would type; the dumped store must show mission N cleared, the payout and
# the cleared count. With MAX_FRAME_RATE the game runs as on a slow device, at most that many
# frames a second.   usage: autoplay_wins.sh SNIPER N EXPECTED_CASH DATA_DIR [MAX_FRAME_RATE]
set -euo pipefail
sniper=$1 n=$2 cash=$3 dir=$4
slow=()
if [ $# -ge 5 ]; then slow=(--max-frame-rate "$5"); fi
rm -rf "$dir" && mkdir -p "$dir"
printf '{"LoadLevelNow": %d, "level%dClear": "true", "TotalNoOfLevelsCleared": %d}\n' "$n" $((n - 1)) "$n" >"$dir/prefs.json"
out=$("$sniper" --headless --scene "Level$n" --autoplay ${slow[@]+"${slow[@]}"} --seconds 600 --dump-prefs --data-dir "$dir" | tail -n 1)
echo "$out"
for want in "\"level${n}Clear\":\"true\"" "\"TotalCash\":$cash" "\"TotalNoOfLevelsCleared\":$((n + 1))"; do
    if ! grep -qF "$want" <<<"$out"; then
        echo "missing $want" >&2
        exit 1
    fi
done
