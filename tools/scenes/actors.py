"""Builders for the special actors of missions 6 to 10 (the helicopters, the helipad, the hostage,
the prisoner's cell, the attack dog, the tank and the oil tanker) and for their missions'
objective targets, on top of common.py. Standard library only."""

import os

from common import comp, obj, mover, yaw_towards

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

RIG = "MissionRig/"
BANNER = {"CanvasFailedReason": RIG + "PopupCanvas/CanvasFailedReason",
          "objectiveFailReasonText": RIG + "PopupCanvas/CanvasFailedReason/objectiveFailReasonText"}


def game_has(component):
    """Whether the game registers a component of that type (searched in its sources)."""
    needle = "ENG_COMPONENT(%s)" % component
    for folder, _, files in os.walk(os.path.join(ROOT, "game")):
        for f in files:
            if f.endswith(".cpp"):
                with open(os.path.join(folder, f), encoding="utf-8") as src:
                    if needle in src.read():
                        return True
    return False


def elevate(scene, height):
    """Lifts the whole mission by `height` metres (a mountain plateau): every top-level object,
    and the intro camera's sweep, whose points and aim are places in the world, not in the rig."""
    for o in scene["objects"]:
        p = o.get("position", [0, 0, 0])
        o["position"] = [p[0], round(p[1] + height, 3), p[2]]
        for e in o.get("override", []):
            if e.get("component") == "IntroCameraPath":
                f = e["fields"]
                f["points"] = [[x, round(y + height, 3), z] for x, y, z in f["points"]]
                x, y, z = f["lookAt"]
                f["lookAt"] = [x, round(y + height, 3), z]
    return scene


def helipad(m, name, position, size=8.0, group="Helipad"):
    """A concrete pad 0.78 m high with a step on each side (each under the walkable climb), so the
    targets can walk up to the helicopter."""
    x, y, z = position
    m.add(obj(name, tag="Concrete", position=[x, y, z], components=[
        comp("MeshRenderer", mesh="crate", color=[0.55, 0.56, 0.58]),
        comp("BoxCollider", size=[1.2, 1.2, 1.2], center=[0, 0.6, 0]), comp("NavWalkable")],
        scale=[size / 1.2, 0.78 / 1.2, size / 1.2]), group)
    for i, (dx, dz) in enumerate([(0, -1), (0, 1), (-1, 0), (1, 0)]):
        sx = 3.0 if dx == 0 else 1.2
        sz = 1.2 if dx == 0 else 3.0
        m.add(obj("%sStep%d" % (name, i), tag="Concrete",
                  position=[x + dx * (size / 2 + 0.6), y, z + dz * (size / 2 + 0.6)], components=[
                      comp("MeshRenderer", mesh="crate", color=[0.5, 0.5, 0.52]),
                      comp("BoxCollider", size=[1.2, 1.2, 1.2], center=[0, 0.6, 0]), comp("NavWalkable")],
                  scale=[sx / 1.2, 0.39 / 1.2, sz / 1.2]), group)
    # The landing mark.
    m.add(obj(name + "Mark", position=[x, y + 0.79, z], components=[
        comp("MeshRenderer", mesh="crate", color=[0.95, 0.85, 0.2])], scale=[size * 0.5 / 1.2, 0.01, 0.8 / 1.2]),
        group)
    return [x, y + 0.78, z]


def helicopter(name, position, yaw, behaviour=None, active=True, extra=()):
    """The helicopter template with one of the flight behaviours (disabled until its target boards
    or, for reinforcements, enabled)."""
    comps = []
    if behaviour:
        comps.append(behaviour)
    comps += list(extra)
    ov = [{"path": "", "components": comps}] if comps else []
    return obj(name, template="Helicopter", position=position, rotation=[0, yaw, 0], override=ov,
               active=None if active else False)


def flight_points(m, prefix, points, group="FlightPoints"):
    """Named flight points in a container at the scene's origin (the helicopters turn towards a
    point's local position). `points` is a list of (name, position); returns their paths."""
    kids, paths = [], []
    for i, (n, p) in enumerate(points):
        kids.append(obj(n, position=p))
    m.add(obj(prefix, children=kids), group)
    # Names repeat ("forward" twice): reach them by index through the container.
    return ["%s/%s" % (group, prefix)], kids


def objective_target(m, name, root_name, kind, position, yaw, fields, template="SoldierPatrol"):
    """An objective target: a soldier whose patrol is handed to the mission's objective behaviour.
    It counts among the enemies (it is an "EnemyRoot")."""
    f = dict(BANNER)
    f.update(fields)
    ov = [{"path": "", "component": "EnemypetrolAI", "enabled": False}]
    if game_has(kind):
        ov.append({"path": "", "components": [comp(kind, **f)]})
    s = obj(root_name, template=template, position=position, rotation=[0, yaw, 0], override=ov)
    m.objects.append(s)
    m.soldiers.append(root_name)
    return s


def oil_tanker_object(name, position, yaw):
    """The oil tanker: one shot in its metal sets it off, killing every soldier within 50 m. It must
    be a top-level object: the blast removes its root, and the enemy label reads the root's name."""
    return obj(name, position=position, rotation=[0, yaw, 0], components=[
        comp("ObjectHit", explosion="BarrelExplosion", ExplosionsSounds=["explosion"], ExplosionRange=50,
             EnemyRagdoll="DeadSoldier")], children=[
        obj("TankerBody", tag="Metal", components=[
            comp("MeshRenderer", mesh="oil_tanker"), comp("BoxCollider", size=[2.4, 3, 8], center=[0, 1.5, 0])])])


def write(scene):
    """Writes a scene built (and perhaps adjusted) by a mission script."""
    import json
    path = os.path.join(ROOT, "content", "scenes", scene["name"] + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")
    rig = next(o for o in scene["objects"] if o["name"] == "MissionRig")
    print("wrote %s: %d counted enemies" % (os.path.relpath(path, ROOT), rig["override"][0]["fields"]["totalEnemiesInLevel"]))
    return path


# ---- sight lines ----------------------------------------------------------------------------------

def _boxes(objects, parent=(0.0, 0.0, 0.0)):
    """World boxes (centre, half size, yaw) of the box colliders among `objects` and their children
    (objects turned only about y, as the builders make them)."""
    import math
    out = []
    for o in objects:
        p = o.get("position", [0, 0, 0])
        at = (parent[0] + p[0], parent[1] + p[1], parent[2] + p[2])
        yaw = math.radians(o.get("rotation", [0, 0, 0])[1])
        sc = o.get("scale", [1, 1, 1])
        for c in o.get("components", []):
            if c["type"] != "BoxCollider":
                continue
            size = c["fields"].get("size", [1, 1, 1])
            centre = c["fields"].get("center", [0, 0, 0])
            lc = (centre[0] * sc[0], centre[1] * sc[1], centre[2] * sc[2])
            wc = (at[0] + lc[0] * math.cos(yaw) + lc[2] * math.sin(yaw), at[1] + lc[1],
                  at[2] - lc[0] * math.sin(yaw) + lc[2] * math.cos(yaw))
            out.append((o["name"], wc, (size[0] * sc[0] / 2, size[1] * sc[1] / 2, size[2] * sc[2] / 2), yaw))
        out += _boxes(o.get("children", []), at)
    return out


def _segment_hits_box(a, b, box):
    import math
    _, c, h, yaw = box
    cy, sy = math.cos(yaw), math.sin(yaw)

    def local(p):
        d = (p[0] - c[0], p[1] - c[1], p[2] - c[2])
        return (d[0] * cy - d[2] * sy, d[1], d[0] * sy + d[2] * cy)
    la, lb = local(a), local(b)
    t0, t1 = 0.0, 1.0
    for i in range(3):
        d = lb[i] - la[i]
        if abs(d) < 1e-9:
            if abs(la[i]) > h[i]:
                return False
            continue
        u0, u1 = (-h[i] - la[i]) / d, (h[i] - la[i]) / d
        if u0 > u1:
            u0, u1 = u1, u0
        t0, t1 = max(t0, u0), min(t1, u1)
        if t0 > t1:
            return False
    return True


def check_sight(m, points):
    """Warns about every named point (name, position of a head) that a box collider hides from the
    player's eye. Returns the names hidden."""
    eye = tuple(m.player)  # the view camera sits at the player's position
    boxes = [b for b in _boxes(m.objects) if not b[0].startswith("HideOut")]
    hidden = []
    for name, p in points:
        head = (p[0], p[1], p[2])
        # Stop a little short of the head: the target's own cover is judged by its own marks.
        a, b = eye, (head[0] + (eye[0] - head[0]) * 0.02, head[1] + (eye[1] - head[1]) * 0.02,
                     head[2] + (eye[2] - head[2]) * 0.02)
        blockers = [x[0] for x in boxes if _segment_hits_box(a, b, x)]
        if blockers:
            hidden.append(name)
            print("  hidden from the player: %s behind %s" % (name, ", ".join(blockers)))
    return hidden


def sight_report(m, head=1.75):
    """check_sight on every soldier's start, every fire position and every escape-route point."""
    pts = []
    for o in m.objects:
        if o.get("template", "").startswith("Soldier"):
            p = o["position"]
            pts.append((o["name"], (p[0], p[1] + head, p[2])))
    marks = m.groups.get("Marks", {}).get("children", [])
    for o in marks:
        if "_fire" in o["name"] or "_run" in o["name"]:
            p = o["position"]
            pts.append((o["name"], (p[0], p[1] + head, p[2])))
    return check_sight(m, pts)


def role_names(scene, role="Terrorist"):
    """Names the scene's numbered soldiers ("Enemy_3") by their role, as the scope's label reads
    them ("Terrorist", "Terrorist (2)" ...), and follows the rename in every reference."""
    import re
    renames, count = {}, 0
    for o in scene["objects"]:
        if re.fullmatch(r"Enemy_\d+", o["name"]):
            count += 1
            renames[o["name"]] = role if count == 1 else "%s (%d)" % (role, count)

    def fix(v):
        if isinstance(v, str):
            head, sep, tail = v.partition("/")
            return renames.get(head, head) + sep + tail if head in renames else v
        if isinstance(v, list):
            return [fix(x) for x in v]
        if isinstance(v, dict):
            return {k: (fix(x) if k != "name" else x) for k, x in v.items()}
        return v
    for i, o in enumerate(scene["objects"]):
        new = fix(o)
        if o["name"] in renames:
            new["name"] = renames[o["name"]]
        scene["objects"][i] = new
    return scene
