#!/usr/bin/env python3
"""Writes the special actors' templates and animation clips: the helicopter (turning rotors, an
animator driven by "AnimValue"), the attack dog and its body, the civilians (hostage and prisoner)
and the tank of mission 10, and the clips they play; and the soldiers' idle clips before the alarm
(talking, smoking, looking around). Rerun after changing anything here:

    python3 tools/art/actor_rigs.py

Part layouts follow game/art/meshes_actors.h (helicopter, dog, tank) and game/art/meshes.h
(the soldier figure, which the civilians share with their own colours)."""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLIPS = os.path.join(ROOT, "content", "clips")
TEMPLATES = os.path.join(ROOT, "content", "templates")


def write(folder, name, data):
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def r(v):
    return [round(x, 3) for x in v]


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"time": round(t, 3), "value": r(v)} for t, v in keys]}


def const(path, prop, v, length):
    return track(path, prop, [(0, v), (length, v)])


def wave(path, prop, length, base, amp, steps=8, phase=0.0, cycles=1):
    """A sine swing of `amp` (a 3-vector) about `base` over the clip, `cycles` times."""
    keys = []
    for i in range(steps + 1):
        t = length * i / steps
        s = math.sin(2 * math.pi * (cycles * i / steps + phase))
        keys.append((t, [b + a * s for b, a in zip(base, amp)]))
    return track(path, prop, keys)


def spin(path, axis, length, turns=1):
    """A whole turn (or `turns`) about one axis over the clip, for rotors."""
    keys = []
    for i in range(4):
        a = 360.0 * turns * i / 3
        keys.append((length * i / 3, [a if k == axis else 0 for k in range(3)]))
    return {"path": path, "property": "rotation", "keys": [{"time": round(t, 4), "value": r(v)} for t, v in keys]}


def clip(name, length, wrap, tracks):
    return {"name": name, "length": length, "wrap": wrap, "tracks": tracks}


# ---- helicopter -----------------------------------------------------------------------------------

HELI_STATES = [("Idle", "HeliIdle", None), ("Hover", "HeliHover", 0), ("Forward", "HeliForward", 1),
               ("Bank", "HeliBank", 2), ("Land", "HeliLand", 3)]


def heli_clips():
    out = []
    # Rotors: fast in flight, idling slowly on the pad. Airframe tilt: nose down in forward
    # flight, banked in a turn, flared when landing.
    for name, tilt, rotor in [("HeliIdle", [0, 0, 0], 1.2), ("HeliHover", [0, 0, 0], 0.24),
                              ("HeliForward", [9, 0, 0], 0.24), ("HeliBank", [5, 0, -14], 0.24),
                              ("HeliLand", [-4, 0, 0], 0.24)]:
        length = rotor
        tracks = [spin("Airframe/Rotor", 1, length), spin("Airframe/TailRotor", 0, length, turns=2)]
        tracks.append(const("Airframe", "rotation", tilt, length))
        out.append(clip(name, length, "loop", tracks))
    return out


def helicopter_template():
    animator = {
        "parameters": [{"name": "AnimValue", "type": "int", "default": 0}],
        "states": [{"name": s, "clip": c} for s, c, _ in HELI_STATES if s != "Idle"],
        "defaultState": "Hover",
        "transitions": [{"from": "any", "to": s, "blend": 0.6,
                         "conditions": [{"parameter": "AnimValue", "mode": "equals", "value": v}]}
                        for s, _, v in HELI_STATES if v is not None],
    }
    return {
        "name": "Helicopter",
        "components": [
            {"type": "Animation", "fields": {"clips": [c for _, c, _ in HELI_STATES], "defaultClip": "HeliIdle",
                                             "playAutomatically": True}},
            {"type": "Animator", "enabled": False, "fields": animator},
            {"type": "AudioSource", "fields": {"clip": "helicopter", "loop": True, "playOnEnable": False,
                                               "spatialBlend": 1, "minDistance": 15, "volume": 0.8}},
        ],
        "children": [
            {"name": "Airframe", "components": [{"type": "MeshRenderer", "fields": {"mesh": "heli_body"}}],
             "children": [
                 {"name": "Rotor", "position": [0, 3.5, 0.6], "components": [{"type": "MeshRenderer", "fields": {"mesh": "heli_rotor"}}]},
                 {"name": "TailRotor", "position": [0.22, 2.8, -6.7], "components": [{"type": "MeshRenderer", "fields": {"mesh": "heli_tail_rotor"}}]},
             ]},
            {"name": "Hull", "tag": "Metal", "position": [0, 1.8, -0.6],
             "components": [{"type": "BoxCollider", "fields": {"size": [2.4, 2.4, 9.0]}}]},
        ],
    }


# ---- dog --------------------------------------------------------------------------------------------

LEGS = {"FrontLeftLeg": [-0.12, -0.08, 0.3], "FrontRightLeg": [0.12, -0.08, 0.3],
        "BackLeftLeg": [-0.12, -0.08, -0.3], "BackRightLeg": [0.12, -0.08, -0.3]}
DOG_BODY_Y = 0.55


def dog_clips():
    out = []
    L = 0.8  # walk: diagonal pairs together
    out.append(clip("DogWalk", L, "loop", [
        wave("Body/FrontLeftLeg", "rotation", L, [0, 0, 0], [22, 0, 0]),
        wave("Body/BackRightLeg", "rotation", L, [0, 0, 0], [22, 0, 0]),
        wave("Body/FrontRightLeg", "rotation", L, [0, 0, 0], [-22, 0, 0]),
        wave("Body/BackLeftLeg", "rotation", L, [0, 0, 0], [-22, 0, 0]),
        wave("Body", "position", L, [0, DOG_BODY_Y, 0], [0, 0.015, 0], cycles=2),
        const("Body", "rotation", [0, 0, 0], L),
        wave("Body/Head", "rotation", L, [5, 0, 0], [3, 0, 0], cycles=2),
        wave("Body/Tail", "rotation", L, [0, 0, 0], [0, 15, 0]),
    ]))
    L = 0.42  # gallop: front pair and back pair, the back a quarter behind
    out.append(clip("DogRun", L, "loop", [
        wave("Body/FrontLeftLeg", "rotation", L, [0, 0, 0], [45, 0, 0]),
        wave("Body/FrontRightLeg", "rotation", L, [0, 0, 0], [45, 0, 0], phase=0.08),
        wave("Body/BackLeftLeg", "rotation", L, [0, 0, 0], [-40, 0, 0], phase=0.25),
        wave("Body/BackRightLeg", "rotation", L, [0, 0, 0], [-40, 0, 0], phase=0.33),
        wave("Body", "rotation", L, [0, 0, 0], [6, 0, 0]),
        wave("Body", "position", L, [0, DOG_BODY_Y, 0], [0, 0.05, 0], cycles=2),
        const("Body/Head", "rotation", [12, 0, 0], L),
        const("Body/Tail", "rotation", [-25, 0, 0], L),
    ]))
    L = 2.0
    out.append(clip("DogIdle", L, "loop", [
        const("Body", "position", [0, DOG_BODY_Y, 0], L), const("Body", "rotation", [0, 0, 0], L),
        *[const("Body/" + n, "rotation", [0, 0, 0], L) for n in LEGS],
        wave("Body/Head", "rotation", L, [0, 0, 0], [4, 20, 0]),
        wave("Body/Tail", "rotation", L, [0, 0, 0], [0, 30, 0], steps=16, cycles=4),
    ]))
    L = 0.6  # lunging with bared teeth
    out.append(clip("DogAttack", L, "loop", [
        wave("Body", "rotation", L, [-8, 0, 0], [8, 0, 0]),
        wave("Body", "position", L, [0, DOG_BODY_Y + 0.05, 0], [0, 0.06, 0]),
        wave("Body/FrontLeftLeg", "rotation", L, [-40, 0, 0], [15, 0, 0]),
        wave("Body/FrontRightLeg", "rotation", L, [-40, 0, 0], [15, 0, 0]),
        const("Body/BackLeftLeg", "rotation", [15, 0, 0], L), const("Body/BackRightLeg", "rotation", [15, 0, 0], L),
        wave("Body/Head", "rotation", L, [-10, 0, 0], [10, 0, 0], cycles=2),
    ]))
    L = 0.6
    out.append(clip("DogBark", L, "loop", [
        const("Body", "position", [0, DOG_BODY_Y, 0], L), const("Body", "rotation", [-4, 0, 0], L),
        *[const("Body/" + n, "rotation", [0, 0, 0], L) for n in LEGS],
        wave("Body/Head", "rotation", L, [-12, 0, 0], [10, 0, 0], cycles=2),
        const("Body/Tail", "rotation", [-30, 0, 0], L),
    ]))
    L = 0.8
    out.append(clip("DogDeath", L, "clamp", [
        track("Body", "rotation", [(0, [0, 0, 0]), (0.5, [0, 0, 70]), (L, [0, 0, 90])]),
        track("Body", "position", [(0, [0, DOG_BODY_Y, 0]), (0.5, [0.1, 0.3, 0]), (L, [0.15, 0.2, 0])]),
        *[track("Body/" + n, "rotation", [(0, [0, 0, 0]), (L, [-25 if "Front" in n else 25, 0, 0])]) for n in LEGS],
        track("Body/Head", "rotation", [(0, [0, 0, 0]), (L, [20, 0, 0])]),
    ]))
    return out


def dog_parts(colliders):
    legs = []
    for n, p in LEGS.items():
        legs.append({"name": n, "position": p, "components": [{"type": "MeshRenderer", "fields": {"mesh": "dog_leg"}}]})
    body = {"name": "Body", "position": [0, DOG_BODY_Y, 0],
            "components": [{"type": "MeshRenderer", "fields": {"mesh": "dog_body"}}],
            "children": [
                {"name": "Head", "position": [0, 0.12, 0.38], "components": [{"type": "MeshRenderer", "fields": {"mesh": "dog_head"}}]},
                {"name": "Tail", "position": [0, 0.08, -0.4], "components": [{"type": "MeshRenderer", "fields": {"mesh": "dog_tail"}}]},
                *legs]}
    parts = [body]
    if colliders:
        hit = {"type": "Hit_Body", "fields": {"RootObject": ".", "ParticleHit": "BloodHit", "Sounds": ["hit"]}}
        parts += [
            {"name": "HitBody", "tag": "Dog", "position": [0, 0.5, 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [0.42, 0.5, 0.95]}}, hit]},
            {"name": "HitHead", "tag": "EnemyHead", "position": [0, 0.72, 0.55],
             "components": [{"type": "SphereCollider", "fields": {"radius": 0.14}}, hit]},
        ]
    return parts


DOG_CLIPS = ["DogWalk", "DogRun", "DogIdle", "DogAttack", "DogBark"]


def dog_template():
    return {
        "name": "Dog",
        "tag": "EnemyRoot",
        "components": [
            {"type": "Animation", "fields": {"clips": DOG_CLIPS, "defaultClip": "DogIdle", "playAutomatically": True}},
            {"type": "NavAgent", "fields": {"speed": 1.6, "stoppingDistance": 1.2, "angularSpeed": 540, "radius": 0.3,
                                             "height": 0.8, "acceleration": 20}},
            {"type": "AudioSource", "enabled": False, "fields": {"playOnEnable": False, "spatialBlend": 1, "minDistance": 8}},
            {"type": "DogFollowAI", "fields": {"walkAnim": "DogWalk", "idleAnim": "DogIdle", "attakAnim": "DogAttack",
                                               "runAnim": "DogRun", "barkAnim": "DogBark", "dogBark": "dog_bark"}},
            {"type": "Hit_Body", "fields": {"deadBodyPrefab": "DeadDog", "ParticleHit": "BloodHit"}},
            {"type": "DogBite", "fields": {"reach": 4.4}},
        ],
        "children": dog_parts(True),
    }


def dead_dog_template():
    return {
        "name": "DeadDog",
        "components": [
            {"type": "Animation", "fields": {"clips": ["DogDeath"], "defaultClip": "", "playAutomatically": False}},
            {"type": "AudioSource", "enabled": False, "fields": {"playOnEnable": False}},
            # Every fall of a soldier's body is the dog's one fall.
            {"type": "RandomDeathAnims", "fields": {"deathAnims": ["DogDeath"] * 5, "AddScore": True}},
        ],
        "children": dog_parts(False),
    }


# ---- civilians (hostage, prisoner) ----------------------------------------------------------------

def civilian_parts(shirt, trousers, skin=(0.78, 0.58, 0.43)):
    def part(name, mesh, pos, colour, children=()):
        return {"name": name, "position": pos, "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "color": list(colour)}}],
                "children": list(children)}
    return [{"name": "Hips", "position": [0, 0.95, 0], "children": [
        part("Torso", "soldier_torso", [0, 0, 0], shirt, [
            part("Head", "soldier_head", [0, 0.5, 0], skin),
            part("LeftArm", "soldier_arm", [-0.22, 0.44, 0], shirt),
            part("RightArm", "soldier_arm", [0.22, 0.44, 0], shirt)]),
        part("LeftLeg", "soldier_leg", [-0.1, 0, 0], trousers),
        part("RightLeg", "soldier_leg", [0.1, 0, 0], trousers)]}]


def civilian_clips():
    out = []
    walk = json.load(open(os.path.join(CLIPS, "Walk.json"), encoding="utf-8"))
    tracks = [t for t in walk["tracks"] if not t["path"].endswith("Rifle") and t["path"] != "Hips/Torso/RightArm"]
    left = next(t for t in tracks if t["path"] == "Hips/Torso/LeftArm")
    # An unarmed walk: the right arm swings against the left.
    right = {"path": "Hips/Torso/RightArm", "property": "rotation",
             "keys": [{"time": k["time"], "value": [-40 - k["value"][0], 10, 0]} for k in left["keys"]]}
    out.append(clip("maleWalk", walk["length"], "loop", tracks + [right]))
    L = 3.0  # on his knees, hands behind his head
    out.append(clip("HostageKneel", L, "loop", [
        const("Hips", "position", [0, 0.5, 0], L), const("Hips", "rotation", [0, 0, 0], L),
        wave("Hips/Torso", "rotation", L, [8, 0, 0], [2, 0, 0]),
        wave("Hips/Torso/Head", "rotation", L, [18, 0, 0], [3, 8, 0]),
        const("Hips/Torso/LeftArm", "rotation", [-165, 0, -25], L), const("Hips/Torso/RightArm", "rotation", [-165, 0, 25], L),
        const("Hips/LeftLeg", "rotation", [62, 0, 0], L), const("Hips/RightLeg", "rotation", [62, 0, 0], L),
    ]))
    L = 1.2  # curled up on the ground, arms over the head, shaking
    out.append(clip("Cower", L, "loop", [
        const("Hips", "position", [0, 0.4, 0], L), const("Hips", "rotation", [0, 0, 0], L),
        wave("Hips/Torso", "rotation", L, [38, 0, 0], [0, 3, 0], steps=12, cycles=3),
        const("Hips/Torso/Head", "rotation", [30, 0, 0], L),
        const("Hips/Torso/LeftArm", "rotation", [-150, 0, -35], L), const("Hips/Torso/RightArm", "rotation", [-150, 0, 35], L),
        const("Hips/LeftLeg", "rotation", [-80, -10, 0], L), const("Hips/RightLeg", "rotation", [-80, 10, 0], L),
    ]))
    L = 0.75  # running in panic, arms flailing
    out.append(clip("PanicRun", L, "loop", [
        wave("Hips", "position", L, [0, 0.93, 0], [0, 0.03, 0], cycles=2),
        const("Hips", "rotation", [0, 0, 0], L), const("Hips/Torso", "rotation", [14, 0, 0], L),
        const("Hips/Torso/Head", "rotation", [-5, 0, 0], L),
        wave("Hips/Torso/LeftArm", "rotation", L, [-70, 0, -20], [45, 0, 0]),
        wave("Hips/Torso/RightArm", "rotation", L, [-70, 0, 20], [-45, 0, 0]),
        wave("Hips/LeftLeg", "rotation", L, [-10, 0, 0], [38, 0, 0]),
        wave("Hips/RightLeg", "rotation", L, [-10, 0, 0], [-38, 0, 0]),
    ]))
    out.append(clip("DoorOpening", 2.0, "clamp", [
        track("Hinge", "rotation", [(0, [0, 0, 0]), (0.4, [0, -15, 0]), (2.0, [0, -105, 0])])]))
    return out


def dead_civilian_template():
    return {
        "name": "DeadCivilian",
        "components": [
            {"type": "Animation", "fields": {"clips": ["Death1", "Death2", "Death3", "Death4", "Death5"], "defaultClip": "",
                                             "playAutomatically": False}},
            {"type": "AudioSource", "enabled": False, "fields": {"playOnEnable": False}},
            # A civilian never counts among the kills.
            {"type": "RandomDeathAnims", "fields": {"deathAnims": ["Death1", "Death2", "Death3", "Death4", "Death5"],
                                                    "AddScore": False}},
        ],
        "children": civilian_parts((0.85, 0.83, 0.78), (0.30, 0.30, 0.34)),
    }


CIVILIAN_CLIPS = ["maleWalk", "PanicRun", "Cower", "HostageKneel"]


def hostage_template():
    """The hostage of mission 7: kneeling, hands behind his head; a shot kills him like a civilian
    (his body never counts among the kills)."""
    hit = {"type": "Hit_Body", "fields": {"RootObject": ".", "ParticleHit": "BloodHit", "Sounds": ["hit"]}}
    return {
        "name": "Hostage",
        "components": [
            {"type": "Animation", "fields": {"clips": CIVILIAN_CLIPS, "defaultClip": "HostageKneel", "playAutomatically": True}},
            {"type": "Level7HostageAI", "fields": {"hostageHidingAnim": "Cower", "myRagdoll": "DeadCivilian",
                                                   "muzzleFlashOfEnemy": "MetalHit"}},
            {"type": "Hit_Body", "fields": {"deadBodyPrefab": "DeadCivilian", "ParticleHit": "BloodHit"}},
        ],
        "children": civilian_parts((0.85, 0.83, 0.78), (0.30, 0.30, 0.34)) + [
            {"name": "HitCivilian", "tag": "Civilian", "position": [0, 0.75, 0],
             "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.4}}, hit]},
        ],
    }


def prisoner_template():
    """The prisoner of mission 9 in his orange overalls; out of reach of the player's bullets (he
    stays behind his cell's walls and bars until he walks out)."""
    return {
        "name": "Prisoner",
        "components": [
            {"type": "Animation", "fields": {"clips": CIVILIAN_CLIPS, "defaultClip": "Cower", "playAutomatically": True}},
            {"type": "NavAgent", "fields": {"speed": 1.4, "stoppingDistance": 0.2, "angularSpeed": 360, "radius": 0.3}},
            {"type": "PrisonerAI", "fields": {"runInside": "PanicRun", "afraidAnims": ["Cower"]}},
        ],
        "children": civilian_parts((0.93, 0.45, 0.12), (0.90, 0.42, 0.10)),
    }


# ---- tank ----------------------------------------------------------------------------------------

def tank_template():
    return {
        "name": "Tank",
        "components": [{"type": "MeshRenderer", "fields": {"mesh": "tank_hull"}},
                       {"type": "BoxCollider", "fields": {"size": [3.4, 1.6, 6.8], "center": [0, 0.8, 0]}}],
        "tag": "Metal",
        "children": [
            {"name": "Turret", "position": [0, 1.35, -0.3], "tag": "Metal",
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "tank_turret"}},
                            {"type": "BoxCollider", "fields": {"size": [2.6, 0.8, 2.6], "center": [0, 0.4, 0]}}],
             "children": [{"name": "RocketFirePos", "position": [0, 0.4, 5.3]}]},
        ],
    }


SOLDIER_REST = {"Hips/Torso/LeftArm": [-10, 0, 5], "Hips/Torso/RightArm": [-15, 0, 0]}


def soldier_still(length, skip):
    """The soldier's parts that a clip leaves at rest (the rifle arm holding the rifle low)."""
    parts = {"Hips": [0, 0, 0], "Hips/Torso": [0, 0, 0], "Hips/Torso/Head": [0, 0, 0],
             "Hips/Torso/RightArm/Rifle": [0, 0, 0], "Hips/LeftLeg": [0, 0, 0], "Hips/RightLeg": [0, 0, 0]}
    parts.update(SOLDIER_REST)
    tracks = [const(p, "rotation", v, length) for p, v in parts.items() if p not in skip]
    return tracks + [const("Hips", "position", [0, 0.95, 0], length)]


def keyed(path, length, keys):
    """A rotation track from (share of the clip, angles) pairs."""
    return track(path, "rotation", [(length * f, v) for f, v in keys])


def soldier_clips():
    # Talking: nods and a free hand that makes its points, the body turning a little with them.
    talk = 3.2
    talking = clip("Talking", talk, "loop", soldier_still(talk, {"Hips/Torso", "Hips/Torso/Head", "Hips/Torso/LeftArm"}) + [
        wave("Hips/Torso", "rotation", talk, [0, 0, 0], [0, 6, 0]),
        wave("Hips/Torso/Head", "rotation", talk, [0, 0, 0], [6, 8, 0], steps=16, cycles=2),
        keyed("Hips/Torso/LeftArm", talk, [(0, [-10, 0, 5]), (0.2, [-55, 0, 18]), (0.4, [-25, 0, 10]),
                                           (0.6, [-60, 0, 20]), (0.8, [-30, 0, 12]), (1, [-10, 0, 5])])])
    # Smoking, 8 s: the hand comes up to the mouth at 23 % and 80 % of the clip and stays for a
    # tenth of it (he draws), then the head tips back as he breathes the smoke out. SmokingAI
    # shows the glow and the puffs at those same points.
    smoke = 8.0
    up, rest = [-125, 0, 30], SOLDIER_REST["Hips/Torso/LeftArm"]
    smoking = clip("Smoking", smoke, "loop", soldier_still(smoke, {"Hips/Torso/Head", "Hips/Torso/LeftArm"}) + [
        keyed("Hips/Torso/LeftArm", smoke, [(0, rest), (0.18, rest), (0.23, up), (0.33, up), (0.38, [-25, 0, 8]),
                                             (0.75, [-25, 0, 8]), (0.8, up), (0.9, up), (0.95, rest), (1, rest)]),
        keyed("Hips/Torso/Head", smoke, [(0, [0, 0, 0]), (0.33, [0, 0, 0]), (0.37, [-14, 0, 0]), (0.5, [-14, 0, 0]),
                                          (0.55, [0, 0, 0]), (0.86, [0, 0, 0]), (0.9, [-14, 0, 0]),
                                          (0.98, [-14, 0, 0]), (1, [0, 0, 0])])])
    # Looking around: a slow scan to one side and the other, the body following the head.
    look = 6.0
    looking = clip("LookAround", look, "loop", soldier_still(look, {"Hips/Torso", "Hips/Torso/Head"}) + [
        keyed("Hips/Torso", look, [(0, [0, 0, 0]), (0.2, [0, 15, 0]), (0.35, [0, 15, 0]), (0.5, [0, 0, 0]),
                                   (0.65, [0, -15, 0]), (0.8, [0, -15, 0]), (1, [0, 0, 0])]),
        keyed("Hips/Torso/Head", look, [(0, [0, 0, 0]), (0.2, [-4, 55, 0]), (0.35, [-4, 55, 0]), (0.5, [0, 0, 0]),
                                        (0.65, [-4, -55, 0]), (0.8, [-4, -55, 0]), (1, [0, 0, 0])])])
    return [talking, smoking, looking]


def main():
    for c in heli_clips() + dog_clips() + civilian_clips() + soldier_clips():
        write(CLIPS, c["name"], c)
    for t in [helicopter_template(), dog_template(), dead_dog_template(), dead_civilian_template(), tank_template(),
              hostage_template(), prisoner_template()]:
        write(TEMPLATES, t["name"], t)


if __name__ == "__main__":
    main()
