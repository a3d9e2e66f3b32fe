#!/usr/bin/env python3
"""Puts Level1's kept scenery into content/scenes/Level1.json (the scene itself is edited by hand):
"PalmGrove", an oasis of palms and a ruined farmstead on the dunes behind the town. It is kept
from one scene to the next once made (ReusableAsset, ReusableInLevel1) and shown only in "Level1".
It is seen, never shot through: it has no colliders. Only that object is rewritten; run it again
after changing it.

Run from the repository root: python3 tools/scenes/level1_scenery.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import terrain  # noqa: E402
from common import comp, obj  # noqa: E402

NAME = "PalmGrove"
GROUND = "level1"
# (mesh, x, z, turn, scale)
PIECES = [
    ("tree", -62, 168, 10, 1.2), ("tree", -55, 176, 80, 1.0), ("tree", -47, 165, 140, 1.3),
    ("tree", -40, 181, 200, 0.9), ("tree", -30, 170, 30, 1.1), ("tree", 44, 172, 250, 1.2),
    ("tree", 52, 162, 100, 1.0), ("tree", 60, 178, 320, 1.3), ("tree", 70, 168, 60, 0.9),
    ("building", 5, 182, 20, 1.0), ("wall", -8, 172, 20, 1.0), ("wall", 18, 176, 110, 1.0),
    ("crate", 10, 170, 35, 1.0),
]


def grove():
    kids = []
    for i, (mesh, x, z, turn, size) in enumerate(PIECES):
        y = terrain.height(GROUND, x, z) - 0.3  # set a little into the sand on a slope
        kids.append(obj("%s%d" % (mesh.capitalize(), i + 1), position=[x, y, z], rotation=[0, turn, 0],
                        scale=[size, size, size], components=[comp("MeshRenderer", mesh=mesh)]))
    return obj(NAME, components=[comp("ReusableAsset", action=0)], children=kids)


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    path = os.path.join(root, "content", "scenes", "Level1.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    objs = scene["objects"]
    at = [i for i, o in enumerate(objs) if o["name"] == NAME]
    if at:
        objs[at[0]] = grove()
    else:
        objs.append(grove())
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
