"""Level6: a terrorist camp on a snowy mountain plateau. The "Commander" leaves his quarters when
the intro ends and walks through the camp to the helicopter pad; if he gets there the helicopter
lifts him off. Ten counted enemies, the commander among them."""

import actors
import common
from common import Mission, comp, obj

ELEVATION = 128.0  # the plateau: the helicopter pad's top is at 128.78

m = Mission("Level6", 6, terrain="snow6", ground_tag="Snow",
            sun=(28, 120, 0), player=(-24, 10, -42), player_yaw=18)

BRIEFING = {
    "English": "The terrorist commander is leaving his mountain camp by helicopter. He walks to the pad as "
               "soon as the coast is clear. Stop him before he reaches it, then clear the camp.",
    "Chinese": "恐怖分子指挥官准备乘直升机离开山地营地。一旦四周安全，他就会走向停机坪。在他到达之前阻止他，然后清除营地。",
}
INTRO_CAMERA = [(-60, 30, -70), (0, 22, 0), (34, 12, 46), (-24, 11, -42)]
m.setup(BRIEFING)
m.intro(INTRO_CAMERA)

m.perch("rock", tag="Snow")
m.walkable("CampGround", [0, 0, 30], [110, 1, 90], tag="Snow")

# The camp: quarters, a radio hut, a store, and a wall of sandbags round the pad.
m.house("Quarters", [-30, 0, 50], 90)
m.house("RadioHut", [-6, 0, 64], 180, scale=[0.7, 0.6, 0.7])
m.house("Store", [8, 0, 70], 0, tall=True)
m.house("Barracks", [-44, 0, 16], 90)
m.wall_line("CampWall", (-42, 76), (42, 76), color=(0.80, 0.80, 0.82))

for i, (x, z, y) in enumerate([(-14, 30, 20), (4, 40, 70), (-20, 22, 130), (30, 20, 10)]):
    m.prop("Crates%d" % i, "crate", [x, 0, z], y, tag="Wood")
m.vehicle("CampTruck", "truck", [-12, 0, 8], 80)
m.barrel("FuelDrumPad", [27, 0, 32])
m.barrel("FuelDrumStore", [7, 0, 20])
# Boulders of grey rock round the camp.
for i, (x, z, s) in enumerate([(-50, 50, 0.5), (-46, 72, 0.7), (52, 10, 0.6), (48, 74, 0.8), (-58, 0, 0.5), (56, 40, 0.4)]):
    m.prop("Boulder%d" % i, "crate", [x, 0, z], i * 61, group="Rocks", tag="RedRock", scale=[3 * s, 2.2 * s, 2.6 * s],
           color=(0.55, 0.55, 0.58))

# The helicopter on its pad, east of the camp; it lifts off straight up, turns away to the left
# and flies off out of the valley.
pad = actors.helipad(m, "HeliPad", [34, 0, 48])
heli_at = [pad[0], pad[1], pad[2]]
flight = actors.obj("HeliFlightPoints", children=[
    obj("up", position=[heli_at[0], ELEVATION + heli_at[1] + 14, heli_at[2]]),
    obj("leftforward", position=[heli_at[0] - 25, ELEVATION + heli_at[1] + 14, heli_at[2] + 45]),
    obj("forward", position=[heli_at[0] - 90, ELEVATION + heli_at[1] + 14, heli_at[2] + 160]),
])
m.objects.append(flight)  # at the scene's origin, unlifted: the helicopter turns towards their local positions
heli_fly = comp("level6HelicopterAI", enabled=False,
                FlyingPoints=["HeliFlightPoints/up", "HeliFlightPoints/leftforward", "HeliFlightPoints/forward"])
m.objects.append(actors.helicopter("Heli", heli_at, 200, heli_fly,
                                   extra=[]))

# The commander's walk: out of his quarters, past the radio hut, along the wall and up to the pad
# (about 95 m: over 20 s even running).
route = [m.mark("Commander_run%d" % i, p) for i, p in enumerate([
    [-16, 0, 42], [-4, 0, 46], [8, 0, 50], [18, 0, 44], [26, 0, 46], [31.2, 0.78, 47.5]])]
actors.objective_target(m, "Commander", "Commander", "Level6ObjectiveAI", [-24, 0, 42], 90, {
    "patrolspeed": 1.4, "runningSpeed": 4.0, "walkAnim": "Walk", "runAnim": "Run",
    "runningPoints": route, "stopDistance": 1.5, "waitForNextPoint": 2,
    "StaticAnimations": ["Idle1", "Idle2"], "Heli": "Heli"})

# The guards.
store_bags = m.cover_post("StoreBags", [6, 0, 10])
wall_bags = m.cover_post("WallBags", [-8, 0, 30])
pad_bags = m.cover_post("PadBags", [22, 0, 30])
hut_bags = m.cover_post("HutBags", [-12, 0, 52])
truck_bags = m.cover_post("TruckBags", [-18, 0, 4])
m.soldier("Enemy_1", "SoldierPatrol", [0, 0, 20], patrol=[[0, 0, 20], [14, 0, 26], [-6, 0, 14]], fire=store_bags)
m.soldier("Enemy_2", "SoldierStatic", [27, 0, 40], yaw=250)
m.soldier("Enemy_3", "SoldierSitStand", [22, 0, 30.9], fire=pad_bags, patrol=[pad_bags])
m.soldier("Enemy_4", "SoldierLinear", [-32, 0, 28], patrol=[[-32, 0, 28], [-10, 0, 28], [10, 0, 34]], fire=wall_bags)
m.soldier("Enemy_5", "SoldierStatic", [-8, 0, 56], yaw=200)
m.soldier("Enemy_6", "SoldierPatrol", [-20, 0, 6], patrol=[[-20, 0, 6], [-4, 0, 2]], fire=truck_bags)
m.soldier("Enemy_7", "SoldierSitStand", [-12, 0, 52.9], fire=hut_bags, patrol=[hut_bags])
# Two more come out of the barracks when the fight thins out.
m.soldier("Enemy_8", "SoldierPatrol", [-36, 0, 22], patrol=[[-26, 0, 22]], fire=[-24, 0, 24], active=False)
m.soldier("Enemy_9", "SoldierPatrol", [-36, 0, 10], patrol=[[-24, 0, 6]], fire=truck_bags, active=False)
m.reinforcements(["Enemy_8", "Enemy_9"], at_living=3, delay=3)

# The escape camera watches the pad.
m.rig_override("Cameras/heliShowingCamera", None)
m.rig_overrides[-1].update({"position": [10, ELEVATION + 9, 28], "rotation": [12, 50, 0]})

# Where a warning shot goes: high over the place.
m.mark("SkyMark", [0, 80, 60])

if __name__ == "__main__":
    actors.sight_report(m)
    # Overcast over the snow: a low grey sky, flat cold light, the far slopes lost in cloud.
    m.ambience(sky=(0.56, 0.61, 0.68), ambient=(0.5, 0.53, 0.6), fog=((0.76, 0.79, 0.84), 60, 430),
               sun=((0.86, 0.9, 1.0), 0.7))
    scene = actors.role_names(m.scene())
    actors.elevate(scene, ELEVATION)
    # The flight points stay where they were written (already at the plateau's height).
    for o in scene["objects"]:
        if o["name"] == "HeliFlightPoints":
            o["position"] = [0, 0, 0]
        if o["name"] == "MissionRig":
            for e in o["override"]:
                if e["path"] == "Cameras/heliShowingCamera":
                    e["position"][1] -= ELEVATION  # the rig itself is lifted
    actors.write(scene)
