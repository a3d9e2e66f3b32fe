"""Level2: a checkpoint on the road through a green valley. A convoy rolls through; "Agent S"
walks his delivery round and, at the end of it, hands the package over and drives off."""

import common
from common import Mission, mover

m = Mission("Level2", 2, terrain="valley2", ground_tag="DirtAndDust", terrain_color=(0.62, 0.86, 0.5),
            sun=(42, 35, 0), player=(-48, 12, 2), player_yaw=90)

# Briefing and intro, kept for the intro and typed-briefing screens.
BRIEFING = {
    "English": "A convoy passes through the valley checkpoint at noon. Agent S rides with it, carrying a "
               "package for the guards. Take him before he delivers it, then clear the checkpoint.",
    "Chinese": "中午有一支车队经过山谷检查站。S特工随车队而来，带着给守卫的包裹。在他交付之前干掉他，然后清除检查站。",
}
INTRO_CAMERA = [(-90, 40, -60), (0, 25, -40), (20, 18, 0), (-48, 14, 2)]

m.setup(BRIEFING)
m.intro(INTRO_CAMERA)
m.perch("rock")
m.walkable("ValleyFloor", [-2, 0, 0], [84, 1, 260])

# The checkpoint east of the road: two guard houses behind a low wall with a gate on the road.
m.house("GuardHouseNorth", [22, 0, 18], 270)
m.house("GuardHouseSouth", [22, 0, -10], 270)
m.house("Depot", [28, 0, 4], 270, tall=True)
m.wall_line("Fence", (13, -24), (13, 32), gaps=(4, 5))
m.vehicle("FuelTruck", "truck", [16, 0, -22], 10)
m.vehicle("ParkedJeep", "jeep", [-12, 0, 30], 200)
m.prop("CratesRoad1", "crate", [-2, 0, -14], 15, tag="Wood")
m.prop("CratesRoad2", "crate", [-1.6, 1.2, -14.2], 40, tag="Wood")
m.barrel("FuelDrumA", [18.5, 0, -17])
m.barrel("FuelDrumB", [9, 0, 27])
for i, (x, z) in enumerate([(-25, 40), (-30, -35), (-20, 60), (26, 45), (30, -40), (-38, 48), (-8, 70), (12, -60)]):
    m.prop("Tree%d" % i, "tree", [x, 0, z], i * 47, group="Trees", tag="Wood")

# Guards. Fire positions behind the road posts' sandbags.
post_w = m.cover_post("RoadPostWest", [1, 0, -4])
post_e = m.cover_post("RoadPostEast", [1, 0, 11])
post_g = m.cover_post("GateBags", [9, 0, 4])
post_h = m.cover_post("HouseBags", [17, 0, 6])
m.soldier("Terrorist", "SoldierPatrol", [8, 0, -8], patrol=[[8, 0, -8], [8, 0, 20], [16, 0, 4]], fire=post_g)
m.soldier("Terrorist", "SoldierStatic", [3, 0, -6], yaw=180)
m.soldier("Terrorist", "SoldierSitStand", [2, 0, 12.5], fire=post_e, patrol=[post_e])
m.soldier("Terrorist", "SoldierLinear", [-4, 0, -30], patrol=[[-4, 0, -30], [-4, 0, 0], [-4, 0, 35]], fire=post_w)
# Two more come out of the depot once the fight thins out.
m.soldier("Terrorist", "SoldierPatrol", [34, 0, -4], patrol=[[30, 0, -4]], fire=post_h, active=False)
m.soldier("Terrorist", "SoldierPatrol", [34, 0, 12], patrol=[[30, 0, 12]], fire=[14, 0, 14], active=False)
m.reinforcements(m.held, at_living=2, delay=3)

# The convoy: three vehicles down the valley road, stopped shortly after the first shot.
road = [[6, 0, -170], [6, 0, -60], [6, 0, 0], [6, 0, 60], [6, 0, 170]]
for i, (name, mesh) in enumerate([("military_jeep_yellow", "jeep"), ("ConvoyTruck1", "truck"),
                                  ("ConvoyTruck2", "truck")]):
    lag = 14 * i
    pts = [[p[0], p[1], p[2] - lag] for p in road]
    path = m.path(name + "Path", pts)
    size, centre = common.MESH_BOXES[mesh]
    m.add(common.obj(name, tag="Waypathr", position=pts[0], components=[
        common.comp("MeshRenderer", mesh=mesh), common.comp("BoxCollider", size=size, center=centre),
        mover(path, 4.0)]), "Convoy")
m.sky_mark()

# Agent S: walks up the road with the package, hands it in at the depot and heads for his van at
# the north end of the valley. Reaching it ends the delivery, shot or no shot (about two minutes
# of walking); once alarmed he runs straight there (about 25 s).
van_path = m.path("DeliveryVanPath", [[-5, 0, 96], [-5, 0, 130], [-2, 0, 170], [0, 0, 210], [0, 0, 260]])
size, centre = common.MESH_BOXES["truck"]
m.add(common.obj("DeliveryVan", tag="Metal2", position=[-5, 0, 96], components=[
    common.comp("MeshRenderer", mesh="truck", color=[0.85, 0.85, 0.9]),
    common.comp("BoxCollider", size=size, center=centre),
    dict(mover(van_path, 6.0, extra={"isStopAtFifthPoint": True}), enabled=False)]))
m.objective("Agent S", "Level2ObjectiveAI", [4, 0, -34],
            patrol=[[4, 0, -34], [8, 0, -12], [16, 0, 2], [8, 0, 22], [-2, 0, 52], [-5, 0, 90]],
            run=[[0, 0, 34], [-4, 0, 56], [-6, 0, 78], [-6, 0, 90]], running_speed=3.2, vehicle="DeliveryVan")
m.escape_camera([-30, 10, 60])

# A storm over the valley: a low grey sky, flat light and thunder rolling round the hills. The
# strikes light up the sky over the hills across the valley, the way the player looks (east).
m.ambience(sky=(0.5, 0.55, 0.6), ambient=(0.46, 0.5, 0.54), thunder_every=14,
           thunder_at=[(320, 110, -80), (340, 125, 30), (310, 105, 130)])

if __name__ == "__main__":
    m.write()
