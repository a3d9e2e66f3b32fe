"""Level3: a walled base up in the grey highlands at dusk. Its soldiers idle about the yard
among fuel barrels; a jeep makes its rounds; the first shot sets off the base's siren."""

import common
from common import Mission, comp, obj

m = Mission("Level3", 3, terrain="highland3", ground_tag="Concrete", terrain_color=(0.64, 0.64, 0.66),
            sun=(18, 120, 0), player=(-24, 16, -42), player_yaw=22)

BRIEFING = {
    "English": "A mountain base stores fuel for the enemy's raids. Its garrison is at ease and suspects "
               "nothing. Clear the yard; mind the fuel barrels, and expect the siren after your first shot.",
    "Chinese": "一座山地基地为敌人的袭击储存燃料。守军毫无戒备。清除营地里的敌人；留意燃料桶，第一枪之后警报就会响起。",
}
INTRO_CAMERA = [(-80, 45, -10), (10, 30, 10), (10, 14, 45), (-24, 18, -42)]

m.setup(BRIEFING)
m.intro(INTRO_CAMERA)
m.perch("roof")
m.walkable("BaseYard", [10, 0, 47], [74, 1, 70])

# Perimeter wall with the gate facing the valley road, barracks, the command block and a tower.
m.wall_line("WallFront", (-24, 18), (44, 18), gaps=(5, 6))
m.wall_line("WallBack", (-24, 78), (44, 78))
m.wall_line("WallWest", (-24, 18), (-24, 78))
m.wall_line("WallEast", (44, 18), (44, 78))
m.house("BarracksWest", [-12, 0, 66], 180)
m.house("BarracksEast", [30, 0, 66], 180)
m.house("Command", [10, 0, 70], 180, tall=True)
m.house("Tower", [40, 0, 22], 0, tall=True, scale=[0.35, 1, 0.35])
m.house("GateHut", [-4, 0, 22], 0, scale=[0.45, 0.5, 0.45])

# Parked vehicles and stores in the yard: cover for the defenders.
m.vehicle("FuelTruck", "truck", [-14, 0, 40], 80)
m.vehicle("SupplyTruck", "truck", [32, 0, 34], 100)
for i, (x, z, yaw) in enumerate([(2, 46, 10), (3.2, 46.3, 35), (18, 56, 0), (18.2, 57.2, 20), (-6, 54, 45)]):
    m.prop("Crate%d" % i, "crate", [x, 0, z], yaw, tag="Wood")

# Fuel barrels beside the groups of idle soldiers.
m.barrel("BarrelGate", [4, 0, 41], blast=8)
m.barrel("BarrelYard", [22, 0, 47], blast=8)
m.barrel("BarrelStore", [-10, 0, 45], blast=8)

# The garrison, at ease.
post_gate = m.cover_post("GateBags", [6, 0, 27])
post_yard = m.cover_post("YardBags", [14, 0, 36])
post_west = m.cover_post("WestBags", [-16, 0, 30])
post_east = m.cover_post("EastBags", [26, 0, 28])
post_store = m.cover_post("StoreBags", [20, 0, 52])
# The leader walks out of the command block to his spot and addresses two of his men, who idle
# by a fuel barrel as they listen.
spot = m.mark("SpeakingSpot", [8, 0, 48])
audience = m.mark("LeaderAudience", [7.5, 0, 42.5])
m.soldier("Terrorist", "SoldierPatrol", [10, 0, 62], patrol=[spot], fire=post_gate, least=30, most=60,
          fields={"patrolPointDist": 0.8}, override=[{"path": "", "components": [
              comp("LeaderAddressing", enabled=False, lookDirection=audience, Anims=["Idle2", "Idle1"],
                   timers=[4, 3]),
              comp("LeaderAddressSwitcher", destination=spot)]}])
for pos in ([6, 0, 42.5], [9.5, 0, 43]):
    m.soldier("Terrorist", "SoldierStatic", pos, yaw=common.yaw_towards(pos, [8, 0, 48]), override=[
        {"path": "", "components": [comp("BeforeFireIdleAnims", idleAnims=["Idle1", "Idle2", ""],
                                         timers=[3, 4, 2])]}])
m.soldier("Terrorist", "SoldierSitStand", [14.5, 0, 37], fire=post_yard, patrol=[post_yard])
m.soldier("Terrorist", "SoldierPatrol", [6, 0, 40], patrol=[[0, 0, 34], [20, 0, 34], [20, 0, 58], [0, 0, 58]],
          fire=post_gate, least=3, most=7)
m.soldier("Terrorist", "SoldierLinear", [-18, 0, 24], patrol=[[-18, 0, 24], [-18, 0, 60], [-4, 0, 60]], fire=post_west)
m.soldier("Terrorist", "SoldierStatic", [23.5, 0, 48.5], yaw=200, override=[  # idling by the yard barrel
    {"path": "", "components": [comp("BeforeFireIdleAnims", idleAnims=["Idle2", "Idle1"], timers=[5, 3])]}])
# Two more run out of the east barracks when the yard thins out.
m.soldier("Terrorist", "SoldierPatrol", [36, 0, 72], patrol=[[36, 0, 60]], fire=post_east, active=False)
m.soldier("Terrorist", "SoldierPatrol", [37, 0, 74], patrol=[[34, 0, 58]], fire=post_store, active=False)
m.reinforcements(m.held, at_living=3, delay=4)

# The jeep on its rounds of the yard (not counted: it is a vehicle, not a soldier).
rounds = [m.mark("JeepStop%d" % i, p) for i, p in enumerate([[0, 0, 30], [28, 0, 42], [8, 0, 60], [-16, 0, 54]])]
size, centre = common.MESH_BOXES["jeep"]
m.add(obj("PatrolJeep", tag="Metal2", position=[8, 0, 30], rotation=[0, 90, 0], components=[
    comp("MeshRenderer", mesh="jeep"), comp("BoxCollider", size=size, center=centre),
    comp("NavAgent", speed=4, stoppingDistance=1.5, angularSpeed=120, radius=1.2),
    comp("VehiclesAi", AllDestinations=rounds, patrolspeed=4, patrolPointDist=3, patrolPointLeastDelay=3,
         patrolPointMostDelay=8)]), "Vehicles")

# The siren on the command block's roof.
m.add(obj("Siren", position=[10, 12.5, 70], components=[
    comp("AudioSource", enabled=False, clip="siren", loop=True, spatialBlend=0.3, volume=0.8),
    comp("SirenSound", siren="siren")]))
m.sky_mark()

# Morning on the highland: a cool clear sky.
m.ambience(sky=(0.66, 0.78, 0.93), ambient=(0.48, 0.5, 0.52))

if __name__ == "__main__":
    m.write()
