#!/bin/bash
# The game is deterministic headless: the same --autoplay mission, run twice with one seed, each
# time in a fresh data folder, leaves byte-identical store dumps and logs.
#
#   autoplay_twice.sh SNIPER SCENE SEED WORKDIR EXPECT
#
# Nothing is stripped but the one thing that differs by design: each run's own data folder,
# which a log line names when it mentions a file there (replaced by "DATA"). EXPECT is a text the
# dump must hold, so a run that did not play the mission cannot pass by being empty twice.
set -u
sniper=$1 scene=$2 seed=$3 work=$4 expect=$5
rm -rf "$work" && mkdir -p "$work" || exit 1
for run in a b; do
  if ! "$sniper" --headless --scene "$scene" --autoplay --seed "$seed" --seconds 120 --dump-prefs \
       --data-dir "$work/$run" > "$work/$run.prefs.json" 2> "$work/$run.stderr"; then
    echo "run $run of $scene failed:"; cat "$work/$run.stderr"; exit 1
  fi
  sed "s#$work/$run#DATA#g" "$work/$run/sniper.log" > "$work/$run.log"
done
status=0
cmp "$work/a.prefs.json" "$work/b.prefs.json" || { diff "$work/a.prefs.json" "$work/b.prefs.json"; status=1; }
cmp "$work/a.log" "$work/b.log" || { diff "$work/a.log" "$work/b.log" | head -40; status=1; }
grep -qF -- "$expect" "$work/a.prefs.json" || { echo "the dump lacks $expect:"; cat "$work/a.prefs.json"; status=1; }
[ "$status" = 0 ] && echo "two runs of $scene with seed $seed: dumps and logs identical ($(wc -l < "$work/a.log") log lines)"
exit $status
