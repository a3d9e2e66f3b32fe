"""Builders every mission scene needs: the mission rig, the player's perch, terrain and walkable
ground, houses, walls, cover, barrels, vehicles, marks, soldiers with their patrols and fire
positions, reinforcement waves and movers' paths.

A mission script makes one Mission, calls its builders and ends with `mission.write()`, which
writes content/scenes/<name>.json. The scene format is the one the game's scene loader reads:
objects with a name, optional tag, position, rotation (Euler degrees), scale, active flag,
components (type and fields), children, or a template with overrides.

Conventions, so that missions stay playable:
  - units are metres; generated meshes stand on y = 0 and face +z;
  - the player's perch is where the rig's "Player" stands; soldiers' fire positions are placed
    behind cover as seen from that perch (see `Mission.cover_post`);
  - scene objects that fill a component's field are named after the field where there is one
    (a mover's path is "<mover>Path", a soldier's marks live under "Marks" as "<soldier>_a" ...).
Standard library only.
"""

import json
import math
import os

import terrain

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "content", "scenes")

# Collider boxes of the generated meshes (size, centre), at scale 1.
MESH_BOXES = {
    "building": ([8, 6, 8], [0, 3.0, 0]),
    "building_tall": ([8, 12, 8], [0, 6.0, 0]),
    "wall": ([6, 2.4, 0.5], [0, 1.2, 0]),
    "sandbag": ([2.4, 0.9, 0.5], [0, 0.45, -0.1]),
    "crate": ([1.2, 1.2, 1.2], [0, 0.6, 0]),
    "jeep": ([1.9, 1.8, 4.2], [0, 0.9, 0]),
    "truck": ([2.3, 3, 7], [0, 1.5, 0]),
    "oil_tanker": ([2.4, 3, 8], [0, 1.5, 0]),
    "tank": ([3.4, 2.4, 6.5], [0, 1.2, 0]),
    "helicopter": ([3, 3, 12], [0, 1.6, 0]),
    "boat": ([4, 3, 14], [0, 1.2, 0]),
}

# The reason banner the objective targets show when they get away.
BANNER = "MissionRig/PopupCanvas/CanvasFailedReason"
INTRO_BRIEFING = "MissionRig/Intro/BinocularCanvas/BriefingText"  # the intro's typed briefing

# Enemy templates and what their patrol needs.
SOLDIER_KINDS = ("SoldierPatrol", "SoldierStatic", "SoldierLinear", "SoldierSitStand")

# Health lost per enemy hit and the bullet floors for gun 0 / guns 1-3 / gun 4, per mission
# number; the game applies them, the generators use them to size each mission.
MISSION_NUMBERS = {
    1: {"damage": 0.05, "bullets": (20, 15, 10)},
    2: {"damage": 0.071, "bullets": (26, 19, 12)},
    3: {"damage": 0.083, "bullets": (26, 19, 12)},
    4: {"damage": 0.071, "bullets": (41, 28, 15)},
    5: {"damage": 0.083, "bullets": (41, 29, 17)},
    6: {"damage": 0.1, "bullets": (50, 35, 20)},
    7: {"damage": 0.1, "bullets": (56, 39, 22)},
    8: {"damage": 0.1, "bullets": (60, 42, 26)},
    9: {"damage": 0.1, "bullets": (60, 42, 26)},
}


def comp(type_name, enabled=None, **fields):
    """A component entry."""
    c = {"type": type_name, "fields": fields}
    if enabled is not None:
        c["enabled"] = enabled
    return c


def obj(name, position=None, rotation=None, scale=None, tag=None, components=None, children=None,
        active=None, template=None, override=None):
    """A scene object entry; only the keys given are written."""
    o = {"name": name}
    if template:
        o["template"] = template
    if tag:
        o["tag"] = tag
    if position is not None:
        o["position"] = [round(float(v), 3) for v in position]
    if rotation is not None:
        o["rotation"] = [round(float(v), 3) for v in rotation]
    if scale is not None:
        o["scale"] = [round(float(v), 4) for v in scale]
    if components:
        o["components"] = components
    if override:
        o["override"] = override
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def mesh_object(name, mesh, position, yaw=0.0, tag="Concrete", scale=None, color=None, collider=True):
    """A generated mesh with a box collider fitted to it."""
    fields = {"mesh": mesh}
    if color is not None:
        fields["color"] = list(color)
    comps = [comp("MeshRenderer", **fields)]
    if collider and mesh in MESH_BOXES:
        size, centre = MESH_BOXES[mesh]
        comps.append(comp("BoxCollider", size=list(size), center=list(centre)))
    return obj(name, position=position, rotation=[0, yaw, 0], scale=scale, tag=tag, components=comps)


def distance(a, b):
    return math.sqrt(sum((a[i] - b[i]) ** 2 for i in range(3)))


def route_length(points, closed=False):
    """Length of a route through `points` (a circuit when `closed`)."""
    pts = list(points) + ([points[0]] if closed and points else [])
    return sum(distance(pts[i], pts[i + 1]) for i in range(len(pts) - 1))


def yaw_towards(frm, to):
    """Yaw in degrees that turns +z at `frm` towards `to`."""
    return math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2]))


# The far rocks of the desert missions: (degrees from +z, metres from the origin, mesh, scale, turn).
DESERT_ROCKS = [
    (-72, 440, "desert_butte", (1.3, 0.9, 1.1), 10),
    (-48, 400, "desert_spire", (1.0, 1.1, 1.0), 0),
    (-30, 470, "desert_butte", (1.6, 1.2, 1.3), 35),
    (-6, 430, "desert_butte", (1.1, 1.0, 1.0), 70),
    (14, 410, "desert_spire", (0.9, 0.9, 0.9), 20),
    (34, 480, "desert_butte", (1.8, 1.3, 1.4), 5),
    (58, 420, "desert_spire", (1.2, 1.3, 1.2), 40),
    (80, 450, "desert_butte", (1.4, 1.0, 1.2), 60),
]


class Mission:
    """One mission scene being built. Objects are kept in groups so the scene reads well."""

    def __init__(self, name, number, terrain, ground_tag="RedRock", terrain_color=None,
                 sun=(50, -30, 0), player=(0, 12, -40), player_yaw=0.0):
        self.name = name
        self.number = number
        self.terrain = terrain
        self.player = list(player)
        self.player_yaw = player_yaw
        self.ground_tag = ground_tag
        self.objects = []
        self.groups = {}
        self.marks = []
        self.soldiers = []          # names of counted enemies placed active
        self.held = []              # names of counted enemies held inactive (reinforcements)
        self.rig_overrides = []
        self.settings = {}          # the scene's render settings (sky, ambient light, fog, sun)
        self.objects.append(obj("Sun", rotation=list(sun), components=[comp("Light")]))
        ground = comp("MeshRenderer", mesh="terrain:" + terrain)
        if terrain_color is not None:
            ground["fields"]["color"] = list(terrain_color)
        self.objects.append(obj("Ground", tag=ground_tag, components=[
            ground, comp("TerrainCollider", mesh="terrain:" + terrain), comp("NavIgnore")]))

    # ---- structure ------------------------------------------------------------------------

    def group(self, name):
        """The named group object (created on first use); builders add their objects to it."""
        if name not in self.groups:
            g = obj(name)
            g["children"] = []
            self.groups[name] = g
            self.objects.append(g)
        return self.groups[name]["children"]

    def add(self, o, group=None):
        (self.group(group) if group else self.objects).append(o)
        return o

    def mark(self, name, position):
        """An empty marker under "Marks": patrol points, fire positions, aim marks."""
        self.group("Marks").append(obj(name, position=position))
        self.marks.append(name)
        return "Marks/" + name

    def sky_mark(self):
        """"SkyMark": a point in the sky ahead of the player, for a warning shot into the air."""
        yaw = math.radians(self.player_yaw)
        px, py, pz = self.player
        return self.mark("SkyMark", [px + math.sin(yaw) * 60, py + 20, pz + math.cos(yaw) * 60])

    # ---- the rig and the perch --------------------------------------------------------------

    def rig_override(self, path, component=None, **fields):
        """Change fields of a component inside the mission rig (e.g. the GameController's)."""
        e = {"path": path}
        if component:
            e["component"] = component
            e["fields"] = fields
        self.rig_overrides.append(e)

    def perch(self, kind="roof", tag="Concrete"):
        """The player's hide-out: a building whose roof is at the player's feet (the rig's player
        stands 2 m above its floor), with sandbags along the roof edge towards the target."""
        px, py, pz = self.player
        feet = py - 2.0
        yaw = self.player_yaw
        fwd = (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))
        right = (fwd[1], -fwd[0])
        g = "HideOut"
        if kind == "roof":
            height = max(feet, 1.0)
            self.add(mesh_object("HideOutHouse", "building", [px - fwd[0] * 3.2, 0, pz - fwd[1] * 3.2], yaw + 180,
                                 tag, scale=[1.25, height / 6.0, 1.25]), g)
        elif kind == "rock":
            # A rocky outcrop: a tall block tinted like rock.
            height = max(feet, 1.0)
            self.add(mesh_object("HideOutRock", "building", [px - fwd[0] * 3.2, 0, pz - fwd[1] * 3.2], yaw, "RedRock",
                                 scale=[1.3, height / 6.0, 1.3], color=[0.62, 0.48, 0.36]), g)
        for name, side, ahead, turn in (("HideOutBags", 0, 1.7, 0), ("HideOutBagsL", -2.6, 1.2, -25),
                                        ("HideOutBagsR", 2.6, 1.2, 25)):
            x = px + fwd[0] * ahead + right[0] * side
            z = pz + fwd[1] * ahead + right[1] * side
            self.add(mesh_object(name, "sandbag", [x, feet, z], yaw + turn, tag, scale=[1, 0.45, 1]), g)

    # ---- ground and buildings ---------------------------------------------------------------

    def walkable(self, name, centre, size, tag=None, visible_mesh=None):
        """Flat ground soldiers walk on (a box whose top is at centre's y)."""
        return self.add(obj(name, tag=tag or self.ground_tag, position=centre, components=[
            comp("BoxCollider", size=list(size), center=[0, -0.5 * size[1], 0]), comp("NavWalkable")]))

    def house(self, name, position, yaw=0.0, tall=False, group="Buildings", tag="Concrete", scale=None, color=None):
        return self.add(mesh_object(name, "building_tall" if tall else "building", position, yaw, tag, scale, color),
                        group)

    def wall_line(self, prefix, start, end, group="Walls", tag="Concrete", gaps=(), color=None):
        """Wall segments of 6 m from `start` to `end` (x, z); segment indices in `gaps` are left out
        (gates)."""
        dx, dz = end[0] - start[0], end[1] - start[1]
        length = math.hypot(dx, dz)
        n = max(1, int(round(length / 6.0)))
        yaw = math.degrees(math.atan2(dx, dz)) + 90
        for i in range(n):
            if i in gaps:
                continue
            t = (i + 0.5) / n
            self.add(mesh_object("%s%d" % (prefix, i), "wall", [start[0] + dx * t, 0, start[1] + dz * t], yaw, tag,
                                 color=color), group)

    def prop(self, name, mesh, position, yaw=0.0, group="Cover", tag="Concrete", scale=None, color=None):
        return self.add(mesh_object(name, mesh, position, yaw, tag, scale, color), group)

    def vehicle(self, name, mesh, position, yaw=0.0, group="Vehicles", tag="Metal2", color=None):
        """A parked vehicle: cover and scenery (tag "Metal2": sparks but no barrel blast)."""
        return self.prop(name, mesh, position, yaw, group, tag, color=color)

    def barrel(self, name, position, color=(0.7, 0.15, 0.1), blast=12):
        """An explosive barrel: one shot sets it off and kills the soldiers within `blast` metres
        (keep it small, or one barrel empties the mission). It stands at the top of the scene: the
        blast removes the whole object tree it belongs to."""
        return self.add(obj(name, position=position, components=[
            comp("ObjectHit", explosion="BarrelExplosion", ExplosionsSounds=["explosion"], ExplosionRange=blast,
                 EnemyRagdoll="DeadSoldier")], children=[
            obj(name + "Drum", tag="Metal", position=[0, 0.45, 0], components=[
                comp("MeshRenderer", mesh="barrel", color=list(color)),
                comp("CapsuleCollider", radius=0.3, height=0.9)])]), "Barrels")

    def cover_post(self, name, position, facing=None, group="Cover", tag="Concrete"):
        """Sandbags at `position` turned to the player, and a fire mark just behind them (away from
        the player): a soldier firing from the mark shows head and shoulders over the bags.
        Returns the fire mark's path."""
        facing = facing if facing is not None else self.player
        yaw = yaw_towards(position, facing)
        self.prop(name, "sandbag", position, yaw + 180, group, tag)
        away = (position[0] - facing[0], position[2] - facing[2])
        d = math.hypot(*away) or 1.0
        fire = [position[0] + away[0] / d * 0.9, position[1], position[2] + away[1] / d * 0.9]
        return self.mark(name + "_fire", fire)

    # ---- people -------------------------------------------------------------------------------

    def soldier(self, name, kind, position, yaw=None, patrol=(), fire=None, least=2, most=5, active=True,
                fields=None, override=None, counted=True):
        """An enemy from a soldier template. `name` is his role, the label the player reads in
        the scope ("Terrorist"); a role met again is numbered like copies are ("Terrorist (2)").
        `patrol` is a list of points (made into marks "<name>_a", "_b" ...) or of existing mark
        paths; `fire` a point or a mark path (use `cover_post` for one behind cover). Returns the
        soldier entry; its "name" is the one to list in `reinforcements`."""
        assert kind in SOLDIER_KINDS, kind
        name = self.unique(name)
        key = name.replace(" (", "").replace(")", "").replace(" ", "")
        if yaw is None:
            yaw = yaw_towards(position, self.player)
        dests = []
        for i, p in enumerate(patrol):
            dests.append(p if isinstance(p, str) else self.mark("%s_%s" % (key, chr(ord("a") + i)), p))
        f = dict(fields or {})
        if dests:
            f["AllDestinations"] = dests
        if fire is not None:
            f["firePos"] = fire if isinstance(fire, str) else self.mark(key + "_fire", fire)
        if kind in ("SoldierPatrol",) and dests:
            f["patrolPointLeastDelay"] = least
            f["patrolPointMostDelay"] = most
        ov = [{"path": "", "component": "EnemypetrolAI", "fields": f}] + list(override or [])
        s = obj(name, template=kind, position=position, rotation=[0, yaw, 0], override=ov,
                active=None if active else False)
        self.objects.append(s)
        if counted:
            (self.soldiers if active else self.held).append(name)
        return s

    def objective(self, name, cls, position, patrol, run, running_speed, patrol_speed=1.2, stop_distance=1.5,
                  wait=4, vehicle=None, is_static=False, yaw=None, fields=None):
        """The mission's key target (counted among its enemies): a soldier of the objective
        template, named after his role ("Agent S"), with his patrol and his escape route (its last
        point is where he gets away). Escape routes take at least 20 s at his running speed, so
        the player has time to answer. Returns the target entry."""
        key = name.replace(" ", "")
        pts = [self.mark("%s_patrol%d" % (key, i), p) for i, p in enumerate(patrol)]
        runs = [self.mark("%s_run%d" % (key, i), p) for i, p in enumerate(run)]
        # He runs to the route's first point from wherever the alarm finds him: the shortest case
        # is from the patrol point nearest to it.
        nearest = min(distance(p, run[0]) for p in list(patrol) + [position])
        seconds = (nearest + route_length(run)) / running_speed
        assert seconds >= 20, "%s's escape takes only %.1f s" % (name, seconds)
        f = {"isStatic": is_static, "patrolspeed": patrol_speed, "runningSpeed": running_speed, "walkAnim": "Walk",
             "runAnim": "Run", "StaticAnimations": ["Idle1", "Idle2"], "patrolPoints": pts, "runningPoints": runs,
             "stopDistance": stop_distance, "waitForNextPoint": wait, "CanvasFailedReason": BANNER,
             "objectiveFailReasonText": BANNER + "/objectiveFailReasonText"}
        if vehicle:
            f["vehicle"] = vehicle
        f.update(fields or {})
        if yaw is None:
            yaw = yaw_towards(position, patrol[1] if len(patrol) > 1 else self.player)
        o = obj(name, template="SoldierObjective", position=position, rotation=[0, yaw, 0],
                components=[comp(cls, **f)])
        self.objects.append(o)
        self.soldiers.append(name)
        return o

    def setup(self, briefing):
        """"MissionSetup": the mission's own setup, carrying its briefing in both languages
        (`briefing` = {"English": ..., "Chinese": ...}) for the briefing screen."""
        self.add(obj("MissionSetup", components=[comp("LevelSpecificWorks", MissionText=briefing["English"],
                                                      MissionTextChinese=briefing["Chinese"],
                                                      MissionTextGO=INTRO_BRIEFING)]))

    def ambience(self, sky, ambient, thunder_every=None, thunder_at=None, fog=None, sun=None):
        """"Ambience": the mission's sky and ambient light (LightAndSkybox), and with
        `thunder_every` seconds, "ThunderingEffects" striking at the points `thunder_at` (far out in
        the sky around the area) with the small and the big strike. `fog` (colour, start, end) is
        the haze the horizon fades into, `sun` (colour, intensity) the light of the "Sun". The sky, the
        ambient light and the fog also go into the scene's render settings, as the scene starts."""
        light = comp("LightAndSkybox", ambientcol=list(ambient), skyboxMat=list(sky))
        self.add(obj("Ambience", components=[light]))
        self.settings = {"sky": list(sky), "ambient": list(ambient)}
        if fog:
            self.settings["fog"] = {"color": list(fog[0]), "start": fog[1], "end": fog[2]}
            # Also on the component: a mission folded into a bigger scene sets its fog as it shows.
            light["fields"].update({"fogcol": list(fog[0]) + [1], "fogStart": fog[1], "fogEnd": fog[2]})
        if sun:
            light = [c for c in self.objects[0]["components"] if c["type"] == "Light"][0]
            light.setdefault("fields", {}).update({"color": list(sun[0]), "intensity": sun[1]})
        if thunder_every:
            points = [obj("ThunderPos%d" % (i + 1), position=list(p), rotation=[0, 40 * i, 0])
                      for i, p in enumerate(thunder_at)]
            t = obj("ThunderingEffects", components=[comp(
                "ThunderingEffects", thunderPrefabSmall="ThunderSmall", thunderPrefabBig="ThunderBig",
                thunderPos=["ThunderingEffects/" + p["name"] for p in points], repeatAfter=thunder_every)])
            t["children"] = points
            self.add(t)

    def looks(self, alternatives):
        """"EnvironmentLooks": one of several looks of the surroundings, drawn at random as the
        mission starts. `alternatives` maps a look's name to its pieces, (mesh, x, z, turn) each,
        stood on the ground. The looks are only seen (no colliders), so none of them changes the
        fight; keep them out of the line of fire."""
        looks = []
        for look, pieces in alternatives.items():
            kids = [obj("%s%d" % (mesh.capitalize(), i + 1), position=[x, terrain.height(self.terrain, x, z) - 0.2, z],
                        rotation=[0, turn, 0], components=[comp("MeshRenderer", mesh=mesh)])
                    for i, (mesh, x, z, turn) in enumerate(pieces)]
            looks.append(obj(look, active=False, children=kids))
        self.add(obj("EnvironmentLooks", components=[comp(
            "EnvironmentLooks", environmentLooksAll=["EnvironmentLooks/" + o["name"] for o in looks])],
            children=looks))

    def desert_scenery(self):
        """"DesertTerrain": mesas and rock towers far out past the ground's edge, ahead of the player
        (who faces +z). One copy is kept from the first desert mission played on through the run
        (DesertTerrainActivation), shown in the desert missions and hidden in the others; every
        desert mission carries the same object, so it is there whichever one comes first."""
        rocks = []
        for i, (angle, dist, mesh, size, turn) in enumerate(DESERT_ROCKS):
            a = math.radians(angle)
            rocks.append(obj("Rock%d" % (i + 1), position=[dist * math.sin(a), -10, dist * math.cos(a)],
                             rotation=[0, turn, 0], scale=list(size),
                             components=[comp("MeshRenderer", mesh=mesh)]))
        self.add(obj("DesertTerrain", components=[comp("DesertTerrainActivation")], children=rocks))

    def intro(self, points, look_at=None):
        """The binocular intro's camera sweep: it glides through `points` looking at `look_at`
        (by default the middle of the soldiers placed, worked out when the scene is written)."""
        self.intro_points = [list(p) for p in points]
        self.intro_look_at = list(look_at) if look_at else None

    def hand_help(self):
        """The pointing hand at the health-kit button, shown when the player is hurt and has kits.
        Only one mission should set it: it stops coming back once a kit is used there."""
        hand = "MissionRig/Canvas/HandHelp"
        self.rig_override("GameController", "GameController", helpHandGO=hand)
        self.rig_override("HealthHandler", "HealthHandler", handHelpGO=hand)

    def escape_camera(self, position, fov=28):
        """Where the escape camera watches a getaway from."""
        self.rig_overrides.append({"path": "Cameras/heliShowingCamera", "position": list(position),
                                   "component": "Camera", "fields": {"fieldOfView": fov}})

    def unique(self, name):
        """`name`, or "<name> (n)" with the first n that no top-level object has yet."""
        taken = {o["name"] for o in self.objects}
        if name not in taken:
            return name
        n = 2
        while "%s (%d)" % (name, n) in taken:
            n += 1
        return "%s (%d)" % (name, n)

    def reinforcements(self, enemies, at_living=3, delay=3.0, name="Reinforcements"):
        """One wave: `enemies` (placed with active=False) come in once the living count falls to
        `at_living`, `delay` seconds later."""
        return self.add(obj(name, components=[comp("ReinforcementWave", enemies=list(enemies), atLiving=at_living,
                                                  delay=delay)]))

    def path(self, name, points, group="Paths"):
        """A PathManager with one waypoint child per point ("<name>/P0" ...)."""
        kids = [obj("P%d" % i, position=p) for i, p in enumerate(points)]
        self.add(obj(name, components=[comp("PathManager")], children=kids), group)
        return "%s/%s" % (group, name)

    # ---- output -------------------------------------------------------------------------------

    def counted(self):
        return len(self.soldiers) + len(self.held)

    def intro_override(self):
        points = getattr(self, "intro_points", None)
        if not points:
            return []
        look = getattr(self, "intro_look_at", None)
        if not look:
            placed = [o["position"] for o in self.objects
                      if str(o.get("template", "")).startswith("Soldier") and "position" in o]
            look = [round(sum(p[i] for p in placed) / len(placed), 1) for i in range(3)] if placed else [0, 0, 0]
            look[1] = 2
        return [{"path": "Intro/BinocCamera", "component": "IntroCameraPath",
                 "fields": {"points": points, "lookAt": look}}]

    def scene(self):
        rig = obj("MissionRig", template="MissionRig", override=[
            {"path": "GameController", "component": "GameController",
             "fields": {"totalEnemiesInLevel": self.counted()}},
            {"path": "Player", "position": self.player, "rotation": [0, self.player_yaw, 0]},
        ] + self.rig_overrides + self.intro_override())
        objs = list(self.objects)
        objs.insert(2, rig)
        scene = {"name": self.name, "objects": objs}
        if self.settings:
            scene["settings"] = self.settings
        return scene

    def write(self, extra_counted=0):
        """Writes content/scenes/<name>.json; `extra_counted` adds counted enemies the builders do
        not know of (an objective target placed by hand)."""
        s = self.scene()
        if extra_counted:
            s["objects"][2]["override"][0]["fields"]["totalEnemiesInLevel"] += extra_counted
        path = os.path.join(SCENES, self.name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(s, f, indent=1, ensure_ascii=False)
            f.write("\n")
        print("wrote %s: %d counted enemies" % (os.path.relpath(path, ROOT), s["objects"][2]["override"][0]["fields"]
                                                  ["totalEnemiesInLevel"]))
        return path


def mover(path, speed, orient=True, start=True, loop=0, stop_at_third=False, extra=None):
    """A Waypath component on `path` (a PathManager's path); `speed` in metres per second.
    Every mover here clears the stop at the third waypoint unless asked for."""
    f = {"pathContainer": path, "onStart": start, "timeValue": 1, "speed": speed, "pathtype": 0,
         "looptype": loop, "orientToPath": orient, "isStopAtThirdPoint": stop_at_third}
    f.update(extra or {})
    return comp("Waypath", **f)
