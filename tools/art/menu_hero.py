#!/usr/bin/env python3
"""Writes the clips of the main menu's soldier figure (the soldier template's parts, game/art/meshes.h):

    HeroSitToStand   crouched on one knee with the rifle across the lap, rising to stand (once)
    HeroIdle         standing at ease, rifle lowered, looking about (loop)

Rerun after changing anything here: python3 tools/art/menu_hero.py
"""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLIPS = os.path.join(ROOT, "content", "clips")

# Pose by part: (sitting, standing). Rotations in degrees, the hips' height in metres.
POSE = {
    ("Hips", "position"): ([0, 0.5, 0], [0, 0.95, 0]),
    ("Hips/Torso", "rotation"): ([18, 0, 0], [2, 0, 0]),
    ("Hips/Torso/Head", "rotation"): ([10, 0, 0], [0, 0, 0]),
    ("Hips/Torso/LeftArm", "rotation"): ([-60, -25, 0], [-35, -20, 0]),
    ("Hips/Torso/RightArm", "rotation"): ([-55, 0, 0], [-30, 0, 0]),
    ("Hips/Torso/RightArm/Rifle", "rotation"): ([20, 0, 0], [10, 0, 0]),
    ("Hips/LeftLeg", "rotation"): ([-85, -8, 0], [0, 0, 0]),
    ("Hips/RightLeg", "rotation"): ([40, 8, 0], [0, 0, 0]),
}


def r(v):
    return [round(x, 3) for x in v]


def ease(t):
    return t * t * (3 - 2 * t)


def sit_to_stand(length=1.6, steps=8):
    tracks = []
    for (path, prop), (a, b) in POSE.items():
        keys = []
        for i in range(steps + 1):
            t = i / steps
            # Hold the crouch a moment, then rise.
            k = ease(max(0.0, (t - 0.2) / 0.8))
            keys.append({"time": round(length * t, 3), "value": r([x + (y - x) * k for x, y in zip(a, b)])})
        tracks.append({"path": path, "property": prop, "keys": keys})
    return {"name": "HeroSitToStand", "length": length, "wrap": "once", "tracks": tracks}


def idle(length=4.0, steps=8):
    tracks = []
    for (path, prop), (_, b) in POSE.items():
        keys = []
        for i in range(steps + 1):
            t = i / steps
            v = list(b)
            s = math.sin(2 * math.pi * t)
            if path == "Hips/Torso/Head":
                v = [b[0], 20 * s, 0]  # a slow look along the horizon
            elif path == "Hips/Torso":
                v = [b[0] + 1.5 * s, 0, 0]  # breathing
            keys.append({"time": round(length * t, 3), "value": r(v)})
        tracks.append({"path": path, "property": prop, "keys": keys})
    return {"name": "HeroIdle", "length": length, "wrap": "loop", "tracks": tracks}


if __name__ == "__main__":
    for c in (sit_to_stand(), idle()):
        with open(os.path.join(CLIPS, c["name"] + ".json"), "w", encoding="utf-8") as f:
            json.dump(c, f, indent=1)
            f.write("\n")
