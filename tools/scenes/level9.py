"""Level9: a desert prison camp. A prisoner cowers in his cell; the "Secret Agent" who came for
the camp's papers walks to his helicopter from the start, and a second helicopter brings more
guards once the intro is over. The mission is won only by shooting the cell's lock, and the lock
shows (and gives way) only once no guard is left. Thirteen counted enemies, the three brought by
helicopter among them."""

import actors
from common import Mission, comp, obj

ELEVATION = 128.0  # the agent's helicopter pad's top is at 128.78

m = Mission("Level9", 9, terrain="mesa9", ground_tag="RedRock", sun=(62, 40, 0),
            player=(18, 12, -40), player_yaw=-12)

BRIEFING = {
    "English": "A prisoner is held in the desert camp, and a secret agent is about to fly off with the camp's "
               "papers. Stop the agent, clear the guards, then shoot the lock of the cell to set the prisoner free.",
    "Chinese": "一名囚犯被关押在沙漠营地，一名秘密特工正要带着营地的文件乘直升机离开。阻止特工，清除守卫，然后射开牢房的锁，放出囚犯。",
}
INTRO_CAMERA = [(60, 40, -60), (0, 20, 10), (-14, 6, 46), (18, 13, -40)]
m.setup(BRIEFING)
m.intro(INTRO_CAMERA)

m.perch("roof")
m.walkable("CampGround", [0, 0, 30], [120, 1, 100])

# The prison block: a walled cell with a barred door facing the player, the guard house by it.
CELL = (-14, 0, 48)  # the cell's centre
cx, _, cz = CELL
m.wall_line("CellBack", (cx - 4.5, cz + 3.5), (cx + 4.5, cz + 3.5), group="Prison", color=(0.75, 0.62, 0.5))
m.wall_line("CellWest", (cx - 4.5, cz - 3.5), (cx - 4.5, cz + 3.5), group="Prison", color=(0.75, 0.62, 0.5))
m.wall_line("CellEast", (cx + 4.5, cz - 3.5), (cx + 4.5, cz + 3.5), group="Prison", color=(0.75, 0.62, 0.5))
for side, x in (("West", cx - 3.0), ("East", cx + 3.0)):
    m.add(obj("CellFront" + side, tag="Concrete", position=[x, 0, cz - 3.5], components=[
        comp("MeshRenderer", mesh="wall", color=[0.75, 0.62, 0.5]),
        comp("BoxCollider", size=[6, 2.4, 0.5], center=[0, 1.2, 0])], scale=[0.5, 1, 1]), "Prison")
# The door: bars on a hinge at its west post; it swings open when the lock is shot.
m.objects.append(obj("PrisonDoor", position=[cx - 1.5, 0, cz - 3.5], components=[
    comp("Animation", clips=["DoorOpening"], defaultClip="", playAutomatically=False), comp("NavIgnore")], children=[
    obj("Hinge", children=[
        obj("Bars", tag="Metal2", position=[1.5, 0, 0], components=[
            comp("MeshRenderer", mesh="crate", color=[0.22, 0.22, 0.24]),
            comp("BoxCollider", size=[1.2, 1.2, 1.2], center=[0, 0.6, 0])], scale=[2.5, 2.0, 0.1])])]))
m.objects.append(obj("Lock", tag="Lock", active=False, position=[cx + 1.2, 1.2, cz - 3.62], components=[
    comp("MeshRenderer", mesh="crate", color=[0.85, 0.7, 0.2]),
    comp("BoxCollider", size=[1.2, 1.2, 1.2], center=[0, 0, 0]), comp("Hit_Normal", Sounds=["ricochet"])],
    scale=[0.3, 0.3, 0.2]))
cell_points = [m.mark("Cell_%d" % i, [cx + dx, 0, cz + dz]) for i, (dx, dz) in enumerate([(0, 1.5), (-2.5, 0), (2.5, -1)])]
out_point = m.mark("AfterMissionCompletePoint", [cx + 1, 0, cz - 12])
m.objects.append(obj("Prisoner", template="Prisoner", position=[cx, 0, cz + 1.5], rotation=[0, 180, 0], override=[
    {"path": "", "component": "PrisonerAI", "fields": {
        "patrolPointsInsidePrison": cell_points, "AfterMissionCompletePoint": out_point, "door": "PrisonDoor",
        "lockGO": "Lock"}}]))

# The rest of the camp.
m.house("GuardHouse", [-30, 0, 30], 90)
m.house("Office", [10, 0, 66], 180, tall=True)
m.house("Mess", [34, 0, 40], 270)
m.wall_line("CampWall", (-44, 80), (44, 80))
m.vehicle("SupplyTruck", "truck", [4, 0, 22], 70)
m.barrel("DrumTruck", [10, 0, 26])
m.barrel("DrumMess", [28, 0, 50])
for i, (x, z, y) in enumerate([(-4, 36, 15), (20, 30, 70), (-24, 58, 30), (14, 50, 5)]):
    m.prop("Crates%d" % i, "crate", [x, 0, z], y, tag="Wood")
for i, (x, z) in enumerate([(-48, 20), (48, 20), (-40, 70), (46, 70)]):
    m.prop("Palm%d" % i, "tree", [x, 0, z], i * 71, group="Trees", tag="Wood")

# The agent's helicopter on its pad by the office; he walks there from the prison at once.
pad = actors.helipad(m, "AgentPad", [30, 0, 66])
heli_at = [pad[0], pad[1], pad[2]]
up = ELEVATION + heli_at[1]
m.objects.append(obj("AgentHeliPoints", children=[
    obj("up", position=[heli_at[0], up + 12, heli_at[2]]),
    obj("rightforward", position=[heli_at[0] + 30, up + 12, heli_at[2] + 40]),
    obj("forward", position=[heli_at[0] + 120, up + 12, heli_at[2] + 160])]))
m.objects.append(actors.helicopter("Heli", heli_at, 160, comp(
    "Level9HelicopterFlyingAI", enabled=False,
    flyingPoints=["AgentHeliPoints/up", "AgentHeliPoints/rightforward", "AgentHeliPoints/forward"])))
route = [m.mark("Agent_run%d" % i, p) for i, p in enumerate([
    [-8, 0, 40], [0, 0, 44], [8, 0, 46], [18, 0, 50], [22, 0, 60], [26.2, 0.78, 65.5]])]
actors.objective_target(m, "Agent", "Secret Agent", "Level9ObjectiveAI", [-10, 0, 42], 90, {
    "patrolspeed": 1.3, "runningSpeed": 4.0, "runningPoints": route, "stopDistance": 1.5, "waitForNextPoint": 3,
    "StaticAnimations": ["Idle1", "Idle2"], "Heli": "Heli"})

# The guards.
truck_bags = m.cover_post("TruckBags", [0, 0, 18])
prison_bags = m.cover_post("PrisonBags", [-10, 0, 36])
office_bags = m.cover_post("OfficeBags", [12, 0, 54])
mess_bags = m.cover_post("MessBags", [26, 0, 34])
guard_bags = m.cover_post("GuardBags", [-24, 0, 22])
m.soldier("Enemy_1", "SoldierPatrol", [-20, 0, 38], patrol=[[-20, 0, 38], [-6, 0, 36], [-22, 0, 30]], fire=prison_bags)
cell_bags = m.cover_post("CellBags", [-20, 0, 38])
m.soldier("Enemy_2", "SoldierSitStand", [-20, 0, 38.9], fire=cell_bags, patrol=[cell_bags])
m.soldier("Enemy_3", "SoldierSitStand", [0, 0, 18.9], fire=truck_bags, patrol=[truck_bags])
m.soldier("Enemy_4", "SoldierLinear", [30, 0, 20], patrol=[[30, 0, 20], [20, 0, 40], [6, 0, 56]], fire=mess_bags)
m.soldier("Enemy_5", "SoldierStatic", [16, 0, 58], yaw=200)
m.soldier("Enemy_6", "SoldierSitStand", [12, 0, 54.9], fire=office_bags, patrol=[office_bags])
m.soldier("Enemy_7", "SoldierPatrol", [-26, 0, 16], patrol=[[-26, 0, 16], [-14, 0, 12]], fire=guard_bags)
mess_side = m.cover_post("MessSideBags", [24, 0, 54])
m.soldier("Enemy_8", "SoldierSitStand", [24, 0, 54.9], fire=mess_side, patrol=[mess_side])
m.soldier("Enemy_9", "SoldierPatrol", [20, 0, 12], patrol=[[20, 0, 12], [10, 0, 8]], fire=[14, 0, 16])

# Reinforcements: three guards flown in after the intro; they get out where the helicopter lands.
LANDING = [-30, 0, 2]
m.mark("landingPoint", [LANDING[0], 0.1, LANDING[2]])
m.add(obj("ActiveMyEffect", active=False, position=LANDING, components=[
    comp("MeshRenderer", mesh="crate", color=[0.85, 0.75, 0.55])], scale=[8, 0.05, 8]), "Effects")
squad = []
for i, (dx, dz) in enumerate([(3, 2), (-3, 3), (4, -3)]):
    name = "Enemy_%d" % (10 + i)
    fire = [LANDING[0] + dx * 2 + 8, 0, LANDING[2] + dz + 6]
    s = m.soldier(name, "SoldierPatrol", [LANDING[0] + dx, 0, LANDING[2] + dz], patrol=[[LANDING[0] + dx * 2, 0, LANDING[2] + dz * 2]],
                  fire=fire)
    s["active"] = False
    squad.append(name)
# The helicopter lets out one object: the squad's wave, which brings its soldiers out (they stay
# separate objects, each its own enemy) as soon as the shooting has started.
m.objects.append(obj("HeliSquad", active=False, components=[
    comp("ReinforcementWave", enemies=squad, atLiving=99, delay=0.5)]))
m.objects.append(actors.helicopter("ReinforcementHeli", [LANDING[0] - 60, 26, LANDING[2] - 30], 65, comp(
    "Level9HelicopterAI", landingPoint="Marks/landingPoint", speed=14, myEnemy="HeliSquad",
    ActiveMyEffect="Effects/ActiveMyEffect")))

m.rig_override("Cameras/heliShowingCamera", None)
m.rig_overrides[-1].update({"position": [14, 10, 40], "rotation": [8, 50, 0]})
m.rig_override("Cameras/PrisonerShowingCameraMC", None)
m.rig_overrides[-1].update({"position": [cx + 4, 4.5, cz - 20], "rotation": [10, -12, 0]})

# Where a warning shot goes: high over the place.
m.mark("SkyMark", [0, 80, 60])

if __name__ == "__main__":
    actors.sight_report(m)
    actors.check_sight(m, [("Lock", (cx + 1.2, 1.2, cz - 3.62)), ("Prisoner", (cx, 1.2, cz + 1.5))])
    # A dust storm over the mesas: an ochre sky, thick brown haze, the sun a dim disc.
    m.ambience(sky=(0.72, 0.55, 0.36), ambient=(0.64, 0.53, 0.42), fog=((0.8, 0.63, 0.43), 45, 340),
               sun=((1.0, 0.86, 0.66), 0.75))
    m.desert_scenery()
    scene = actors.role_names(m.scene())
    actors.elevate(scene, ELEVATION)
    for o in scene["objects"]:
        if o["name"] == "AgentHeliPoints":
            o["position"] = [0, 0, 0]
    actors.write(scene)
