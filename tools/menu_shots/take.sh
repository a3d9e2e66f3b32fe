#!/bin/sh
# Window screenshots of the menus at a wide phone's, a desktop's and a tablet's size, in English
# and in Chinese, into OUT (default /tmp/menu-shots): OUT/<lang>-<W>x<H>/<walk>_<scene>_<n>_screen.png.
# Needs xvfb-run and a built game: tools/menu_shots/take.sh [OUT]
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-/tmp/menu-shots}
for lang in English Chinese; do
  for size in 1280x720 2400x1080 1024x768; do
    w=${size%x*}; h=${size#*x}
    dir="$out/$lang-$size"
    rm -rf "$dir"; mkdir -p "$dir"
    for s in menus extra classic noads jet_store_map; do
      # The scenario's store is seeded in memory; the language comes in through a copy of it.
      sed "s/\"prefs\": {/\"prefs\": {\"m_Language\": \"$lang\", /" "$here/$s.json" > "$dir/$s.json"
      SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${w}x${h}x24" \
        "$root/build/sniper" --data-dir "$dir/data" --width "$w" --height "$h" --scenario "$dir/$s.json" \
        > "$dir/$s.log" 2>&1 || { echo "$lang $size $s failed: see $dir/$s.log"; }
      # Each walk numbers its own screenshots from 1: keep them apart by the walk's name.
      for f in "$dir"/data/screenshots/*_screen.png; do
        [ -e "$f" ] && mv "$f" "$dir/${s}_$(basename "$f")"
      done
      rm -rf "$dir/data/screenshots"
    done
  done
done
ls "$out"/*/
