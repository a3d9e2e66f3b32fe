#!/bin/bash
# The exit dialog's quit ends the real program with exit code 0 and the store saved.
#
#   exit_dialog_quits.sh SNIPER SCENARIO WORKDIR
#
# A data folder holds a later start's store; the game runs headless on it from the main menu,
# the back key opens the exit dialog and its yes quits. The program must end by that quit (its
# log says the game asked to quit) with status 0, long before the run's time limit, and leave a
# store that holds the coins it had and the keys the main menu's first start wrote.
set -u
sniper=$1 scenario=$2 data=$3
rm -rf "$data" && mkdir -p "$data" || exit 1
printf '{"LoadLevel1First": 1, "TotalCash": 777}\n' > "$data/prefs.json"
"$sniper" --headless --data-dir "$data" --seconds 60 --scenario "$scenario" > "$data/out" 2> "$data/err"
code=$?
status=0
[ "$code" = 0 ] || { echo "the game ended with $code:"; cat "$data/err"; status=1; }
grep -q "quit from the exit dialog" "$data/sniper.log" || { echo "the exit dialog never quit"; status=1; }
grep -q "the game asked to quit" "$data/sniper.log" || { echo "the program did not end by the quit"; status=1; }
grep -q '"TotalCash": 777' "$data/prefs.json" || { echo "the store lost its coins:"; cat "$data/prefs.json"; status=1; }
grep -q '"FirstTimeGameInstall": 1' "$data/prefs.json" || { echo "the run's own keys were not saved:"; cat "$data/prefs.json"; status=1; }
ls "$data" | grep -q '\.tmp' && { echo "a temporary file was left"; ls "$data"; status=1; }
[ "$status" = 0 ] && echo "the exit dialog quit with status 0 and the store saved"
exit $status
