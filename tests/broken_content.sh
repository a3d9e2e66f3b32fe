#!/bin/bash
# Broken content files: every case is a tiny content folder (one scene, sometimes a template or an
# animation clip) with one fault; the content check must name the file, the object and the field,
# exit 1 and never crash. A broken scenario file is refused the same way before the run, exit 2.
#
#   broken_content.sh SNIPER WORKDIR
set -u
sniper=$1 work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
deep=$(python3 -c 'print("[" * 100000 + "]" * 100000)')
# name | the scene's objects (or a whole scene file when it starts with "FILE:", the clip file
# clips/Move.json beside an empty scene with "CLIP:", a scenario file with "SCENARIO:") |
# a template Loop.json or "" | the expected line
cases=(
  'name is a number|[{"name": 5}]||scenes/Menu.json: name: "name" must be a text, got 5'
  'persistent is a text|[{"name": "Keep", "persistent": "yes"}]||scenes/Menu.json: Keep: "persistent" must be true or false, got "yes"'
  'template is a number|[{"name": "Rig", "template": 5}]||scenes/Menu.json: Rig: "template" must be a template name, got 5'
  'override path is a number|[{"template": "Loop", "override": [{"path": 7}]}]|{"name": "Loop"}|scenes/Menu.json: Loop: override: "path" must be a text, got 7'
  'position beyond a float|[{"name": "Far", "position": [1e39, 0, 0]}]||scenes/Menu.json: Far: position: a 3-vector: number 1e+39 is not finite or too large'
  'number beyond any kind|[{"name": "Far", "position": [1e999, 0, 0]}]||scenes/Menu.json: holds a number beyond the range of any number kind'
  'layer is out of range|[{"name": "L", "layer": 99999999999}]||scenes/Menu.json: L: "layer" must be a whole number from 0 to 31'
  'fog start is a text|FILE:{"name": "Menu", "settings": {"fog": {"start": "near"}}, "objects": []}||scenes/Menu.json: expected a number, got "near"'
  'scene name is an object|FILE:{"name": {"a": 1}, "objects": []}||scenes/Menu.json: name: "name" must be a text, got an object of 1 keys'
  'children is not a list|[{"name": "P", "children": 3}]||scenes/Menu.json: P: "children" must be a list'
  'not JSON|FILE:{"name": "Menu", "objects": [||scenes/Menu.json: is not valid JSON (at byte'
  'nested 100000 deep|FILE:'"$deep"'||scenes/Menu.json: nests deeper than 256 levels'
  'template contains itself|[{"template": "Loop"}]|{"name": "Loop", "children": [{"template": "Loop"}]}|templates/Loop.json: Loop/Loop: template "Loop" contains itself (Loop -> Loop)'
  'clip length is a text|CLIP:{"name": "Move", "length": "long", "tracks": []}||clips/Move.json: length: expected a number, got "long"'
  'clip key time beyond any kind|CLIP:{"name": "Move", "length": 1, "tracks": [{"path": "A", "property": "position", "keys": [{"time": 1e999, "value": [0, 0, 0]}]}]}||clips/Move.json: holds a number beyond the range of any number kind'
  'clip track path is a number|CLIP:{"name": "Move", "length": 1, "tracks": [{"path": 5, "property": "position", "keys": []}]}||clips/Move.json: tracks[0].path: expected a text, got 5'
  'clip named otherwise|CLIP:{"name": "Other", "length": 1, "tracks": []}||clips/Move.json: name: "Other" does not match the file name'
  'clip nested 100000 deep|CLIP:'"$deep"'||clips/Move.json: nests deeper than 256 levels'
  'scenario seed is a text|SCENARIO:{"seed": "seven", "steps": []}||: "seed" must be a whole number within range'
  'scenario wait is a text|SCENARIO:{"steps": [{"wait": "long"}]}||: step 1: "wait" takes seconds'
  'scenario pref beyond a float|SCENARIO:{"prefs": {"Cash": 1e39}, "steps": []}||: "prefs": "Cash" must be a 32-bit whole number, a finite number or a text'
  'scenario step unknown|SCENARIO:{"steps": [{"fly": true}]}||: step 1: unknown step "fly" (no part of this build registers it)'
  'scenario not JSON|SCENARIO:{"steps": [||: scenario is not valid JSON (at byte'
  'scenario nested 100000 deep|SCENARIO:'"$deep"'||: scenario nests deeper than 256 levels'
)
status=0
for c in "${cases[@]}"; do
  IFS='|' read -r name objects template expect <<< "$c"
  dir="$work/${name// /_}"
  mkdir -p "$dir/scenes" "$dir/templates" "$dir/clips"
  echo '{"scenes": ["Menu"]}' > "$dir/build_order.json"
  want=1
  if [ "${objects#FILE:}" != "$objects" ]; then
    printf '%s' "${objects#FILE:}" > "$dir/scenes/Menu.json"
  elif [ "${objects#CLIP:}" != "$objects" ]; then
    printf '{"name": "Menu", "objects": []}' > "$dir/scenes/Menu.json"
    printf '%s' "${objects#CLIP:}" > "$dir/clips/Move.json"
  elif [ "${objects#SCENARIO:}" != "$objects" ]; then
    printf '{"name": "Menu", "objects": []}' > "$dir/scenes/Menu.json"
    printf '%s' "${objects#SCENARIO:}" > "$dir/scenario.json"
    want=2
  else
    printf '{"name": "Menu", "objects": %s}' "$objects" > "$dir/scenes/Menu.json"
  fi
  [ -n "$template" ] && printf '%s' "$template" > "$dir/templates/Loop.json"
  if [ "$want" = 2 ]; then
    "$sniper" --headless --content-dir "$dir" --scenario "$dir/scenario.json" > "$dir/out" 2> "$dir/err"
  else
    "$sniper" --check-content --content-dir "$dir" > "$dir/out" 2> "$dir/err"
  fi
  code=$?
  if grep -q -E 'runtime error:|ERROR: (Address|Leak)Sanitizer' "$dir/err"; then
    # The sanitizer build (the "debug" preset) runs this table too.
    echo "$name: the sanitizers found a fault:"; head -c 4000 "$dir/err"; status=1
  elif [ "$code" != "$want" ]; then
    echo "$name: exit $code, expected $want:"; head -c 2000 "$dir/err"; status=1
  elif ! grep -qF -- "$expect" "$dir/err"; then
    echo "$name: no line \"$expect\" in:"; head -c 2000 "$dir/err"; status=1
  fi
done
[ "$status" = 0 ] && echo "${#cases[@]} broken content folders and scenarios: each refused with its line and exit status"
exit $status
