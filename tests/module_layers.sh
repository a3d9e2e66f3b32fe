#!/usr/bin/env bash
# Every engine module includes only modules below it (or itself), and nothing in engine/ includes
# the game. The layers are the ones ARCHITECTURE.md lists; a module on the same layer as another
# (anim and audio, say) may not include it either, so the systems stay independent.
set -u
root="${1:-$(dirname "$0")/..}"
declare -A layer=(
  [log]=1 [time]=2 [core]=3 [data]=4
  [physics]=5 [nav]=6 [anim]=6 [audio]=6 [input]=6 [tween]=6
  [render]=7 [ui]=8 [platform]=9 [app]=10
)
bad=0
cd "$root" || exit 2
for dir in engine/*/; do
  mod=$(basename "$dir")
  if [ -z "${layer[$mod]:-}" ]; then
    echo "engine/$mod: a module missing from the layer table (add it here and to ARCHITECTURE.md)"
    bad=1
    continue
  fi
  while IFS=: read -r file line inc; do
    target=$(sed -E 's/.*#include "([a-z]+)\/([a-z_]+)\/.*/\1 \2/' <<<"$inc")
    top=${target% *}
    other=${target#* }
    if [ "$top" = game ]; then
      echo "$file:$line: includes the game: $inc"; bad=1; continue
    fi
    [ "$top" = engine ] || continue
    [ "$other" = "$mod" ] && continue
    if [ -z "${layer[$other]:-}" ] || [ "${layer[$other]}" -ge "${layer[$mod]}" ]; then
      echo "$file:$line: $mod (layer ${layer[$mod]}) includes $other (layer ${layer[$other]:-?}): $inc"
      bad=1
    fi
  done < <(grep -nE '^#include "(engine|game)/' "$dir"*.h "$dir"*.cpp 2>/dev/null | sed -E 's/^([^:]+):([0-9]+):/\1:\2:/')
done
[ $bad -eq 0 ] && echo "module layers: every include goes down"
exit $bad
