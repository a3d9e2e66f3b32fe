#!/bin/bash
# Effects a player must see, checked in real window pictures: the game plays each scenario of
# tests/scenarios/window/ in a window on its own X server and presses P once before the effect and
# once or more while it shows; the best of the main camera's later pictures must hold many more
# pixels of the effect's colour than the first.
#   soldiers_fire  the soldiers' muzzle flashes (orange-yellow) once they fire at the player
#   thunder        a lightning strike's flash (blue-white) over Level2's storm
#
#   window_effects.sh SNIPER SCENARIO_DIR WORKDIR   (exit 77, a skip, without xvfb-run or ImageMagick)
set -u
sniper=$1 scenarios=$2 work=$3
for tool in xvfb-run convert; do
  if ! command -v $tool > /dev/null; then
    echo "skipped: $tool is not installed (scripts/setup installs xvfb and imagemagick)"
    exit 77
  fi
done
rm -rf "$work" && mkdir -p "$work" || exit 1

# Pixels of IMAGE whose red, green and blue each lie within their band (percent of full scale).
band() {  # IMAGE RMIN RMAX GMIN GMAX BMIN BMAX
  convert "$1" -alpha off \
    \( -clone 0 -channel R -separate +channel -threshold "$2%" \) \
    \( -clone 0 -channel R -separate +channel -negate -threshold "$((100 - $3))%" \) \
    \( -clone 0 -channel G -separate +channel -threshold "$4%" \) \
    \( -clone 0 -channel G -separate +channel -negate -threshold "$((100 - $5))%" \) \
    \( -clone 0 -channel B -separate +channel -threshold "$6%" \) \
    \( -clone 0 -channel B -separate +channel -negate -threshold "$((100 - $7))%" \) \
    -delete 0 -evaluate-sequence min -format "%[fx:round(mean*w*h)]" info:
}

status=0
check() {  # NAME SCENE MIN_MORE RMIN RMAX GMIN GMAX BMIN BMAX
  local name=$1 scene=$2 more=$3
  shift 3
  local data=$work/$name
  if ! xvfb-run -a -s "-screen 0 1280x720x24" "$sniper" --width 1280 --height 720 --data-dir "$data" \
       --scenario "$scenarios/$name.json" > "$work/$name.log" 2>&1; then
    echo "$name: the scenario failed in the window:"; tail -5 "$work/$name.log"; status=1; return
  fi
  # The first press is the picture before the effect; every later one was taken while it shows
  # (an effect a frame long may be gone by the time a slow frame is drawn: the best one counts).
  local before=$data/screenshots/${scene}_1_0_FPSmain.png after=$data/screenshots/${scene}_2_0_FPSmain.png
  if [ ! -f "$before" ] || [ ! -f "$after" ]; then
    echo "$name: the pictures were not written:"; ls "$data/screenshots" 2>&1; status=1; return
  fi
  local b a=0 n shot
  b=$(band "$before" "$@")
  for shot in "$data"/screenshots/${scene}_*_0_FPSmain.png; do
    [ "$shot" = "$before" ] && continue
    n=$(band "$shot" "$@")
    [ "$n" -gt "$a" ] && a=$n
  done
  if [ "$a" -ge $((b + more)) ]; then
    echo "$name: $a pixels of the effect in the picture, $b before it"
  else
    echo "$name: the effect is not seen: $a pixels of its colour, $b before it (at least $more more wanted)"
    status=1
  fi
}

check soldiers_fire Level1 6 90 100 45 88 0 40
check thunder Level2 40 85 100 85 100 90 100
exit $status
