#!/usr/bin/env python3
"""Writes the bullet-camera bullet (template "AS_Bullet_BlurAC 1") with its camera rig, and the
rig's camera moves. Rerun after changing anything here:

    python3 tools/art/bullet_camera.py

The rig rides on the bullet as its child "myActionCam"; its camera "ActionCam" sits a little
behind the round and looks just ahead of it, so the round is in the near half of the picture and
the enemy, further down the line of flight, in the far half. Each move swings the camera round the
round for about a second of game time (several seconds on screen at the flight's slow motion)."""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLIPS = os.path.join(ROOT, "content", "clips")
TEMPLATES = os.path.join(ROOT, "content", "templates")

LOOK_AT = (0.0, 0.0, 1.0)  # in the rig's frame: just ahead of the round
# A round slower than the ordinary bullet's 1500 units a second, so the flight reads on screen:
# 120 units take about 2.5 s at the flight's time scale.
BULLET_SPEED = 150


def write(folder, name, data):
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def look_euler(p, at=LOOK_AT):
    """Euler angles (x pitch down, y yaw) that turn +z from p toward `at`."""
    d = [at[i] - p[i] for i in range(3)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.atan2(d[1], math.hypot(d[0], d[2])))
    return [round(pitch, 3), round(yaw, 3), 0.0]


def move(name, points, length):
    """A clip that carries the camera through `points` (evenly in time), always looking ahead."""
    n = len(points) - 1
    pos, rot = [], []
    for i, p in enumerate(points):
        t = round(length * i / n, 3)
        pos.append({"time": t, "value": [round(v, 3) for v in p]})
        rot.append({"time": t, "value": look_euler(p)})
    return {"name": name, "length": length, "wrap": "clamp",
            "tracks": [{"path": "ActionCam", "property": "position", "keys": pos},
                       {"path": "ActionCam", "property": "rotation", "keys": rot}]}


MOVES = [
    move("ACMoveSwingLeft", [(0.9, 0.25, -0.6), (0.3, 0.2, -1.0), (-0.35, 0.15, -1.2)], 1.2),
    move("ACMoveRiseBehind", [(0.12, -0.12, -1.4), (0.2, 0.15, -1.2), (0.25, 0.45, -1.0)], 1.2),
    move("ACMoveCloseOrbit", [(-0.8, 0.2, -0.4), (-0.1, 0.3, -0.9), (0.6, 0.2, -0.8)], 1.2),
]
START = (0.35, 0.15, -0.9)


def bullet_template():
    camera = {
        "name": "ActionCam", "tag": "myActionCam", "layer": 2,
        "position": list(START), "rotation": look_euler(START),
        "components": [
            {"type": "Camera", "fields": {"depth": 20, "fieldOfView": 50, "nearClip": 0.03}},
            {"type": "AudioListener", "fields": {}},
            {"type": "OnlyForActionCameraNew", "fields": {}},
        ],
    }
    rig = {
        "name": "myActionCam", "tag": "myActionCam", "layer": 2,
        "components": [
            {"type": "myActionCam", "fields": {}},
            {"type": "smoothlookAtCS", "fields": {"damping": 1, "smooth": True}},
            {"type": "CameraAfterHitObject", "fields": {}},
            {"type": "CanvasHideOnAcCam", "fields": {}},
            {"type": "Animation", "fields": {"clips": [m["name"] for m in MOVES], "playAutomatically": False}},
            {"type": "ActionCameraAnimations", "fields": {"actionCameraWorkableAnims": [m["name"] for m in MOVES]}},
        ],
        "children": [camera],
    }
    return {
        "name": "AS_Bullet_BlurAC 1", "tag": "PlayerBullet", "layer": 2,
        "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "bullet"}},
            {"type": "RayBullet", "enabled": False, "fields": {
                "ParticleHit": "DirtHit", "WoodHit": "WoodHit", "SnowHit": "SnowHit", "MetalHit": "MetalHit",
                "ConcreteHit": "ConcreteHit", "RedRockHit": "RedRockHit", "HumanHit": "BloodHit",
                "Damage": 10, "ForceShoot": BULLET_SPEED, "HitForce": 3000, "HitCountMax": 10,
                "DestroyWhenHit": True, "IgnoreTag": ["Player", "PlayerBullet", "myActionCam"],
                "DestroyerTag": ["scene"]}},
        ],
        "children": [rig],
    }


def main():
    for m in MOVES:
        write(CLIPS, m["name"], m)
    write(TEMPLATES, "AS_Bullet_BlurAC 1", bullet_template())


if __name__ == "__main__":
    main()
