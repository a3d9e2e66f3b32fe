#!/bin/bash
# Broken content files: every case is a tiny content folder (one scene, sometimes a template) with
# one fault; the content check must name the file, the object and the field, exit 1 and never
# crash.
#
#   broken_content.sh SNIPER WORKDIR
set -u
sniper=$1 work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
deep=$(python3 -c 'print("[" * 100000 + "]" * 100000)')
# name | the scene's objects (or a whole scene file when it starts with "FILE:") | a template Loop.json or "" | the expected line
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
)
status=0
for c in "${cases[@]}"; do
  IFS='|' read -r name objects template expect <<< "$c"
  dir="$work/${name// /_}"
  mkdir -p "$dir/scenes" "$dir/templates"
  echo '{"scenes": ["Menu"]}' > "$dir/build_order.json"
  if [ "${objects#FILE:}" != "$objects" ]; then
    printf '%s' "${objects#FILE:}" > "$dir/scenes/Menu.json"
  else
    printf '{"name": "Menu", "objects": %s}' "$objects" > "$dir/scenes/Menu.json"
  fi
  [ -n "$template" ] && printf '%s' "$template" > "$dir/templates/Loop.json"
  "$sniper" --check-content --content-dir "$dir" > "$dir/out" 2> "$dir/err"
  code=$?
  if grep -q -E 'runtime error:|ERROR: (Address|Leak)Sanitizer' "$dir/err"; then
    # The sanitizer build (the "debug" preset) runs this table too.
    echo "$name: the sanitizers found a fault:"; head -c 4000 "$dir/err"; status=1
  elif [ "$code" != 1 ]; then
    echo "$name: exit $code, expected 1:"; head -c 2000 "$dir/err"; status=1
  elif ! grep -qF -- "$expect" "$dir/err"; then
    echo "$name: no line \"$expect\" in:"; head -c 2000 "$dir/err"; status=1
  fi
done
[ "$status" = 0 ] && echo "${#cases[@]} broken content folders: each refused with its line and exit 1"
exit $status
