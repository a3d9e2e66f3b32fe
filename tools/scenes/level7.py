"""Level7: a desert village where a hostage kneels in a courtyard with his guard standing over
him. The first shot gives the guard two seconds to kill the hostage: take the guard first. The
hostage's death fails the mission six seconds later. Eleven counted enemies."""

import actors
from common import Mission, comp, obj

m = Mission("Level7", 7, terrain="dunes7", ground_tag="DirtAndDust", sun=(58, -60, 0),
            player=(26, 13, -36), player_yaw=-18)

BRIEFING = {
    "English": "A hostage is held in the courtyard of a desert village. His guard will kill him the moment "
               "shooting starts: your first shot must be the guard. Then clear the village.",
    "Chinese": "一名人质被关押在沙漠村庄的院子里。枪声一响，看守就会杀死他：你的第一枪必须打死看守。然后清除整个村庄。",
}
INTRO_CAMERA = [(70, 40, -60), (10, 20, 0), (-6, 8, 40), (26, 14, -36)]
m.setup(BRIEFING)
m.intro(INTRO_CAMERA)

m.perch("roof")
m.walkable("VillageGround", [0, 0, 30], [110, 1, 90])

# The courtyard: three houses round an open square, a wall across the back.
m.house("HouseWest", [-30, 0, 46], 90)
m.house("HouseNorth", [-8, 0, 66], 180, tall=True)
m.house("HouseEast", [24, 0, 62], 270)
m.house("Granary", [-36, 0, 16], 90, scale=[0.8, 0.7, 0.8])
m.wall_line("CourtWall", (-40, 76), (40, 76))
m.wall_line("YardWall", (-22, 24), (-22, 40))
m.prop("Well", "barrel", [-4, 0, 34], 0, tag="Concrete", scale=[2.4, 1.0, 2.4], color=(0.75, 0.7, 0.6))
for i, (x, z, y) in enumerate([(6, 28, 20), (-16, 54, 60), (14, 46, 100), (-26, 30, 10)]):
    m.prop("Crates%d" % i, "crate", [x, 0, z], y, tag="Wood")
m.vehicle("PickUp", "jeep", [10, 0, 18], 240)
m.barrel("DrumYard", [16, 0, 52])
for i, (x, z) in enumerate([(-50, 30), (-44, 64), (46, 30), (40, 8), (-10, 84), (30, 84)]):
    m.prop("Palm%d" % i, "tree", [x, 0, z], i * 47, group="Trees", tag="Wood")

# The hostage on his knees in the square, facing the player; his guard two steps behind him.
HOSTAGE_AT = [-2, 0, 46]
m.objects.append(obj("Level7HostageMissionFailScenario", active=False, components=[
    comp("Level7HostageMissionFailed", **actors.BANNER)] if actors.game_has("Level7HostageMissionFailed") else []))
m.add(obj("myBlood", active=False, position=[HOSTAGE_AT[0], 0.02, HOSTAGE_AT[2] + 0.4], components=[
    comp("MeshRenderer", mesh="crate", color=[0.45, 0.03, 0.03])], scale=[1.1, 0.01, 0.9]), "HostageBlood")
m.add(obj("bloodProjector", active=False, position=[HOSTAGE_AT[0] + 0.3, 0.02, HOSTAGE_AT[2] - 0.5], components=[
    comp("MeshRenderer", mesh="crate", color=[0.5, 0.04, 0.04])], scale=[0.6, 0.01, 0.5]), "HostageBlood")
guard = m.soldier("HostageGuard", "SoldierStatic", [HOSTAGE_AT[0] + 0.6, 0, HOSTAGE_AT[2] + 1.8], yaw=200,
                  override=[{"path": "", "component": "EnemypetrolAI", "enabled": False}])
m.objects.append(obj("Hostage", template="Hostage", position=HOSTAGE_AT, rotation=[0, 200, 0], override=[
    {"path": "", "component": "Level7HostageAI", "fields": {
        "myEnemy": "HostageGuard", "flashPos": "HostageGuard/Muzzle", "myBlood": "HostageBlood/myBlood",
        "bloodProjector": "HostageBlood/bloodProjector",
        "Level7HostageMissionFailScenario": "Level7HostageMissionFailScenario",
        "EnemyLookRightAnim": "Idle2", "EnemyPointingTowardHostage": "StandingFireLoop"}}]))

# The rest of the village.
well_bags = m.cover_post("WellBags", [-6, 0, 30])
jeep_bags = m.cover_post("PickUpBags", [6, 0, 14])
yard_bags = m.cover_post("YardBags", [-18, 0, 36])
east_bags = m.cover_post("EastBags", [18, 0, 46])
north_bags = m.cover_post("NorthBags", [-8, 0, 56])
m.soldier("Enemy_1", "SoldierPatrol", [-12, 0, 22], patrol=[[-12, 0, 22], [2, 0, 24], [-14, 0, 40]], fire=well_bags)
m.soldier("Enemy_2", "SoldierStatic", [20, 0, 56], yaw=220)
m.soldier("Enemy_3", "SoldierSitStand", [18, 0, 46.9], fire=east_bags, patrol=[east_bags])
m.soldier("Enemy_4", "SoldierLinear", [30, 0, 20], patrol=[[30, 0, 20], [14, 0, 30], [4, 0, 54]], fire=jeep_bags)
m.soldier("Enemy_5", "SoldierSitStand", [-18, 0, 36.9], fire=yard_bags, patrol=[yard_bags])
m.soldier("Enemy_6", "SoldierStatic", [-30, 0, 38], yaw=150)
m.soldier("Enemy_7", "SoldierPatrol", [-6, 0, 58], patrol=[[-14, 0, 58], [2, 0, 58]], fire=north_bags)
m.soldier("Enemy_8", "SoldierPatrol", [8, 0, 36], patrol=[[8, 0, 36], [20, 0, 36], [12, 0, 26]], fire=[12, 0, 30])
# Two more out of the granary when the village thins out.
m.soldier("Enemy_9", "SoldierPatrol", [-36, 0, 24], patrol=[[-28, 0, 22]], fire=[-22, 0, 20], active=False)
m.soldier("Enemy_10", "SoldierPatrol", [-36, 0, 10], patrol=[[-26, 0, 10]], fire=jeep_bags, active=False)
m.reinforcements(["Enemy_9", "Enemy_10"], at_living=3, delay=3)

# Where a warning shot goes: high over the place.
m.mark("SkyMark", [0, 80, 60])

if __name__ == "__main__":
    actors.sight_report(m)
    actors.check_sight(m, [("Hostage", (HOSTAGE_AT[0], 1.2, HOSTAGE_AT[2]))])
    # Hot afternoon: a deep blue overhead, a white-gold glare low over the sand, hard sunlight.
    m.ambience(sky=(0.36, 0.56, 0.86), ambient=(0.54, 0.5, 0.42), fog=((0.94, 0.86, 0.68), 110, 520),
               sun=((1.0, 0.93, 0.8), 0.95))
    m.desert_scenery()
    scene = actors.role_names(m.scene())
    actors.write(scene)
