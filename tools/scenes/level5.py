"""Level5: a desert oil base. The "Commander" runs it from his headquarters; at the first shot
he makes for the back gate and flees. An "Oil Tanker" truck is driving round to the base: if it
gets inside, the fuel is delivered. Two ways to fail; a shot into the tanker's metal ends it."""

import common
from common import Mission, comp, obj, mover

m = Mission("Level5", 5, terrain="oilfield5", ground_tag="DirtAndDust", terrain_color=(1.0, 0.9, 0.74),
            sun=(60, 150, 0), player=(-42, 13, -36), player_yaw=38)

BRIEFING = {
    "English": "The Commander runs this oil base and a tanker is on its way to refuel it. Stop both: "
               "kill the Commander before he flees through the back gate, and stop the oil truck before "
               "it reaches the base. A shot into the tanker's metal will do.",
    "Chinese": "指挥官掌管着这座石油基地，一辆油罐车正在前往基地补给。两者都要阻止：在指挥官从后门逃走之前击毙他，并在油车到达基地之前拦下它。射击油罐车的金属部分即可。",
}
INTRO_CAMERA = [(-90, 50, -80), (60, 30, -20), (20, 16, 60), (-42, 15, -36)]

m.setup(BRIEFING)
m.intro(INTRO_CAMERA)
# The hand that points at the health-kit button is taught here, and only here.
m.hand_help()
m.perch("roof")
m.walkable("BaseGround", [0, 0, 55], [130, 1, 110])

# Perimeter with a front gate (to the player), the truck gate on the east side, and the back gate.
m.wall_line("WallFront", (-25, 25), (45, 25), gaps=(2,))
m.wall_line("WallBack", (-25, 88), (45, 88), gaps=(5,))
m.wall_line("WallWest", (-25, 25), (-25, 88))
m.wall_line("WallEast", (45, 25), (45, 88), gaps=(5,))
m.house("Headquarters", [0, 0, 76], 180, tall=True)
m.house("Barracks", [-17, 0, 78], 180)
m.house("PumpHouse", [24, 0, 40], 0, scale=[0.8, 0.8, 0.8])
for i, (x, z) in enumerate([(30, 74), (38.5, 74), (30, 64)]):
    m.prop("OilTank%d" % i, "barrel", [x, 0, z], 0, group="OilTanks", tag="Metal2", scale=[7, 6, 7],
           color=[0.75, 0.74, 0.7])
m.vehicle("ParkedTanker", "oil_tanker", [12, 0, 34], 90)
m.vehicle("CommandJeep", "jeep", [-18, 0, 62], 200)
m.barrel("PumpDrumA", [18, 0, 46], blast=8)
m.barrel("PumpDrumB", [34, 0, 52], blast=8)
m.barrel("GateDrum", [-2, 0, 30], blast=8)
for i, (x, z, yaw) in enumerate([(4, 50, 0), (5.2, 50.3, 20), (-20, 36, 45)]):
    m.prop("Crate%d" % i, "crate", [x, 0, z], yaw, tag="Wood")

posts = {k: m.cover_post(k, p) for k, p in [("FrontGateBags", [6, 0, 28]), ("YardBags", [10, 0, 44]),
                                             ("PumpBags", [28, 0, 32]), ("BarracksBags", [-12, 0, 42]),
                                             ("HQBags", [-4, 0, 64]), ("TankBags", [22, 0, 60])]}
m.soldier("Terrorist", "SoldierPatrol", [4, 0, 36], patrol=[[0, 0, 34], [16, 0, 38], [8, 0, 48]],
          fire=posts["FrontGateBags"])
m.soldier("Terrorist", "SoldierSitStand", [28.5, 0, 33], fire=posts["PumpBags"], patrol=[posts["PumpBags"]])
m.soldier("Terrorist", "SoldierStatic", [-2, 0, 69], yaw=160)        # the Commander's guards
m.soldier("Terrorist", "SoldierStatic", [6, 0, 69], yaw=200)
m.soldier("Terrorist", "SoldierLinear", [-20, 0, 30], patrol=[[-20, 0, 30], [-20, 0, 70], [-4, 0, 84]],
          fire=posts["BarracksBags"])
m.soldier("Terrorist", "SoldierPatrol", [20, 0, 56], patrol=[[20, 0, 56], [36, 0, 56], [26, 0, 48]],
          fire=posts["TankBags"])
m.soldier("Terrorist", "SoldierPatrol", [-17, 0, 71], patrol=[[-8, 0, 58]], fire=posts["YardBags"], active=False)
m.soldier("Terrorist", "SoldierPatrol", [-14, 0, 72], patrol=[[-8, 0, 62]], fire=posts["HQBags"], active=False)
m.reinforcements(m.held, at_living=3, delay=3)
m.sky_mark()

# The oil truck: across the player's front, round the base and in through the east gate. At 2.5 m/s
# the drive takes 84 s.
TRUCK_ROUTE = [[-62, 0, 40], [-50, 0, 5], [-20, 0, 0], [20, 0, 5], [55, 0, 15], [62, 0, 40], [58, 0, 55],
               [46, 0, 57], [33, 0, 57]]
TRUCK_SPEED = 2.5
truck_path = m.path("OilTankerPath", TRUCK_ROUTE)
m.mark("TruckTarget", [34, 0, 57])
m.mark("RoadAimMark", [0, 1.5, 2.5])  # on the road across the player's front: where to stop the truck
size, centre = common.MESH_BOXES["oil_tanker"]
m.add(obj("Oil Tanker", position=TRUCK_ROUTE[0], components=[
    mover(truck_path, TRUCK_SPEED),
    comp("ObjectHit", explosion="BarrelExplosion", ExplosionsSounds=["explosion"], ExplosionRange=6,
         EnemyRagdoll="DeadSoldier")], children=[
    obj("TankerBody", tag="Metal", components=[comp("MeshRenderer", mesh="oil_tanker"),
                                               comp("BoxCollider", size=size, center=centre)])]))

# The Commander: walks his headquarters' front, then runs out of the back gate and away (about
# 21 s).
COMMANDER = {
    "start": [0, 0, 68],
    "patrol": [[0, 0, 68], [12, 0, 70], [-10, 0, 72]],
    "run": [[-8, 0, 84], [7, 0, 86], [7, 0, 96], [-10, 0, 104], [-34, 0, 104]],
    "runningSpeed": 3.9,
}

m.objective("Commander", "Level5ObjectiveAI", COMMANDER["start"], COMMANDER["patrol"], COMMANDER["run"],
            COMMANDER["runningSpeed"])
m.escape_camera([-30, 12, 50])
# The truck's own failure: within 1 unit of its target it halts and the mission fails 5 s later.
tanker = next(o for o in m.objects if o["name"] == "Oil Tanker")
tanker["components"].append(comp("Level5ObjectiveTruckAI", targetPosition="Marks/TruckTarget",
                                 CanvasFailedReason=common.BANNER,
                                 objectiveFailReasonText=common.BANNER + "/objectiveFailReasonText"))

# Desert haze over the oil field.
m.ambience(sky=(0.85, 0.8, 0.68), ambient=(0.6, 0.55, 0.47))

if __name__ == "__main__":
    m.desert_scenery()
    m.write()
