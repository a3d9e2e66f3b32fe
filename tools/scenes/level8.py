"""Level8: a desert base round an oasis, its soldiers idling in the shade. The "Terrorist Leader"
runs for his jeep at the first shot and drives off; a guard dog heels at its handler's side and,
once the shooting starts, runs for the player's rooftop. Thirteen counted enemies, the dog among
them."""

import actors
from common import Mission, comp, obj, mover

ELEVATION = 131.6  # the leader stands in his jeep at 132.53

m = Mission("Level8", 8, terrain="oasis8", ground_tag="DirtAndDust", sun=(40, 150, 0),
            player=(-6, 7, -30), player_yaw=8)

BRIEFING = {
    "English": "The terrorist leader is resting at his desert base. At the first shot he runs for his jeep: "
               "take him before he drives off. Watch out for the guard dog; it will come for you.",
    "Chinese": "恐怖组织头目正在他的沙漠基地休息。第一枪响起时他会跑向吉普车：在他开车逃走之前干掉他。小心警犬，它会冲向你。",
}
INTRO_CAMERA = [(-60, 30, -50), (0, 18, 10), (20, 8, 50), (-6, 8, -30)]
m.setup(BRIEFING)
m.intro(INTRO_CAMERA)

m.perch("roof")
m.walkable("BaseGround", [0, 0, 20], [120, 1, 110])

# The base: command house, barracks, a water tower on stilts (crates), palms round the pool.
m.house("Command", [22, 0, 62], 270, tall=True)
m.house("BarracksWest", [-34, 0, 50], 90)
m.house("BarracksEast", [36, 0, 30], 270)
m.house("Garage", [-30, 0, 16], 90, scale=[1.2, 0.8, 1.0])
m.wall_line("BaseWall", (-44, 80), (44, 80))
m.add(obj("Pool", tag="Water", position=[-4, 0.02, 40], components=[
    comp("MeshRenderer", mesh="crate", color=[0.25, 0.45, 0.55])], scale=[10, 0.01, 6]), "Oasis")
for i, (x, z) in enumerate([(-12, 34), (4, 34), (-12, 48), (5, 47), (-26, 70), (30, 8), (-44, 30), (44, 62)]):
    m.prop("Palm%d" % i, "tree", [x, 0, z], i * 53, group="Trees", tag="Wood")
for i, (x, z, y) in enumerate([(14, 22, 15), (-18, 28, 70), (24, 44, 5), (-20, 58, 30)]):
    m.prop("Crates%d" % i, "crate", [x, 0, z], y, tag="Wood")
m.vehicle("FuelTruck", "truck", [-22, 0, 6], 100)
m.barrel("DrumGarage", [-24, 0, 24])
m.barrel("DrumCommand", [14, 0, 56])

# The leader's jeep by the east gate; it drives out when he is aboard.
jeep_road = m.path("LeaderJeepPath", [[40, 0, 50], [48, 0, 70], [70, 0, 120], [110, 0, 220]])
m.objects.append(obj("LeaderJeep", tag="Metal2", position=[40, 0, 50], rotation=[0, 20, 0], components=[
    comp("MeshRenderer", mesh="jeep"), comp("BoxCollider", size=[1.9, 1.8, 4.2], center=[0, 0.9, 0]),
    comp("NavIgnore"),  # the leader climbs in: his last point is in the jeep's bed
    mover(jeep_road, 9.0)]))
m.objects[-1]["components"][-1]["enabled"] = False  # started when the leader is aboard

# The leader: idles round the pool, then runs the length of the base to the jeep (about 90 m).
patrol = [m.mark("Leader_p%d" % i, p) for i, p in enumerate([[-8, 0, 32], [2, 0, 30], [-2, 0, 50]])]
run = [m.mark("Leader_run%d" % i, p) for i, p in enumerate([
    [-18, 0, 40], [-10, 0, 52], [4, 0, 66], [26, 0, 70], [38, 0, 60], [40, 0, 49.5]])]
actors.objective_target(m, "Leader", "Terrorist Leader", "Level8ObjectiveAI", [-6, 0, 32], 180, {
    "patrolspeed": 1.3, "runningSpeed": 4.0, "patrolPoints": patrol, "runningPoints": run, "stopDistance": 1.5,
    "StaticAnimations": ["Idle1", "Idle2"], "vehicle": "LeaderJeep"})

# Soldiers idling before the alarm.
def idler(name, kind, position, yaw=None, **kw):
    s = m.soldier(name, kind, position, yaw=yaw, **kw)
    s["override"].append({"path": "", "component": "EnemypetrolAI", "enabled": False})
    s["override"].append({"path": "", "components": [comp("Level8IdleAnimations", idleClips=["Idle1", "Idle2"])]})
    return s

pool_bags = m.cover_post("PoolBags", [-2, 0, 26])
garage_bags = m.cover_post("GarageBags", [-22, 0, 32])
east_bags = m.cover_post("EastBags", [24, 0, 26])
cmd_bags = m.cover_post("CommandBags", [12, 0, 48])
gate_bags = m.cover_post("GateBags", [30, 0, 52])
idler("Enemy_1", "SoldierPatrol", [-16, 0, 24], fire=garage_bags, patrol=[[-16, 0, 24]])
idler("Enemy_2", "SoldierPatrol", [10, 0, 30], fire=pool_bags, patrol=[[10, 0, 30]])
idler("Enemy_3", "SoldierPatrol", [22, 0, 36], fire=east_bags, patrol=[[22, 0, 36]])
m.soldier("Enemy_4", "SoldierStatic", [18, 0, 56], yaw=200)
m.soldier("Enemy_5", "SoldierSitStand", [12, 0, 48.9], fire=cmd_bags, patrol=[cmd_bags])
m.soldier("Enemy_6", "SoldierLinear", [-30, 0, 62], patrol=[[-30, 0, 62], [-6, 0, 62], [14, 0, 66]], fire=[-10, 0, 58])
m.soldier("Enemy_7", "SoldierSitStand", [30, 0, 52.9], fire=gate_bags, patrol=[gate_bags])
idler("Enemy_8", "SoldierPatrol", [-26, 0, 40], fire=[-22, 0, 44], patrol=[[-26, 0, 40]])

# The dog's handler walks his round; the dog heels at his side.
handler = m.soldier("DogHandler", "SoldierPatrol", [6, 0, 14],
                    patrol=[[6, 0, 14], [20, 0, 16], [8, 0, 22]], fire=[10, 0, 8], least=3, most=6)
dog_run = m.path("DogAttackPath", [[0, 0, 4], [-3, 0, -14], [-5, 0, -24.5], [-5.5, 5, -27.4], [-6, 5, -28.6]])
m.mark("attackPathStart", [0, 0, 4])
for i in range(5):  # the outside stair the dog bounds up
    m.prop("Stair%d" % i, "crate", [-5.3, i * 1.0, -25.2 - i * 0.45], 0, group="Stair", tag="Concrete",
           scale=[1.4, 0.85, 0.5])
m.objects.append(obj("Dog", template="Dog", position=[7, 0, 12], override=[
    {"path": "", "component": "DogFollowAI", "fields": {"target": "DogHandler", "attackPathStart": "Marks/attackPathStart"}},
    {"path": "", "components": [comp("Waypath", enabled=False, pathContainer=dog_run, onStart=True, timeValue=1,
                                     speed=6.5, pathtype=0, looptype=0, orientToPath=True,
                                     isStopAtThirdPoint=False, walkAnim="DogRun", idleAnim="DogAttack")]}]))
m.soldiers.append("Dog")
m.rig_override("HealthHandler", "HealthHandler", dogGO="Dog", player="MissionRig/Player")

# Reinforcements from the barracks.
m.soldier("Enemy_9", "SoldierPatrol", [-34, 0, 40], patrol=[[-26, 0, 36]], fire=garage_bags, active=False)
m.soldier("Enemy_10", "SoldierPatrol", [36, 0, 22], patrol=[[28, 0, 20]], fire=east_bags, active=False)
m.reinforcements(["Enemy_9", "Enemy_10"], at_living=3, delay=3)

m.rig_override("Cameras/heliShowingCamera", None)
m.rig_overrides[-1].update({"position": [20, 9, 30], "rotation": [10, 40, 0]})

# Where a warning shot goes: high over the place.
m.mark("SkyMark", [0, 80, 60])

if __name__ == "__main__":
    actors.sight_report(m)
    # First light at the oasis: a violet-blue sky, a rose horizon, low warm sun and cool shadows.
    m.ambience(sky=(0.42, 0.48, 0.7), ambient=(0.5, 0.5, 0.6), fog=((0.88, 0.68, 0.64), 90, 500),
               sun=((1.0, 0.74, 0.56), 0.85))
    # What stands beyond the base's north side changes from one visit to the next.
    m.looks({
        "Convoy": [("truck", -24, 92, 95), ("truck", -10, 94, 95), ("oil_tanker", 6, 96, 95), ("jeep", 20, 93, 80)],
        "PalmGarden": [("tree", -30, 90, 0), ("tree", -18, 98, 70), ("tree", -6, 92, 150), ("tree", 8, 100, 220),
                       ("tree", 20, 91, 290), ("wall", -12, 86, 0), ("wall", 2, 86, 0)],
        "Outpost": [("building_tall", -16, 100, 90), ("building", 4, 98, 180), ("tree", -4, 92, 40),
                    ("building", 24, 102, 90)],
    })
    scene = actors.role_names(m.scene())
    actors.elevate(scene, ELEVATION)
    actors.write(scene)
