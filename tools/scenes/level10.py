"""Level10 (mission 10): a fuel depot in the dunes, guarded by a tank; two lookouts stand out of
the tanker's reach. Eight seconds after the
first shot the tank fires a rocket at the player unless the oil tanker parked in the depot is gone
first; one shot in the tanker's metal sets it off and takes every soldier within 50 m with it.
Thirteen counted enemies; the counter is hidden and the completion menu has no "Next"."""

import actors
from common import Mission, comp, obj

m = Mission("Level10", 10, terrain="depot10", ground_tag="DirtAndDust", sun=(35, -110, 0),
            player=(-10, 14, -46), player_yaw=10)

BRIEFING = {
    "English": "A tank guards the fuel depot. Once you fire, its gunner needs eight seconds to find you. The oil "
               "tanker in the middle of the depot is your chance: blow it up before the tank fires.",
    "Chinese": "一辆坦克守卫着燃料库。你一开火，炮手需要八秒钟找到你。燃料库中央的油罐车是你的机会：在坦克开火之前炸掉它。",
}
INTRO_CAMERA = [(-60, 30, -70), (0, 20, 0), (14, 6, 40), (-10, 15, -46)]
m.setup(BRIEFING)
m.intro(INTRO_CAMERA)

m.perch("roof")
m.walkable("DepotGround", [0, 0, 30], [120, 1, 100])

# The depot: fuel silos (barrels scaled up), sheds, a fence, the tanker in the yard.
for i, (x, z) in enumerate([(-20, 58), (-10, 62), (0, 60)]):
    m.prop("Silo%d" % i, "barrel", [x, 0, z], 0, group="Silos", tag="Metal2", scale=[6, 5, 6], color=(0.8, 0.8, 0.78))
m.house("Shed", [28, 0, 58], 270)
m.house("Workshop", [-30, 0, 64], 90, scale=[0.8, 0.8, 0.8])
m.house("Watch", [48, 0, 14], 270, tall=True)
m.wall_line("DepotFence", (-44, 76), (44, 76))
m.vehicle("Jeep", "jeep", [-24, 0, 18], 30)
for i, (x, z, y) in enumerate([(-4, 28, 10), (14, 40, 80), (-16, 44, 45), (8, 18, 0)]):
    m.prop("Crates%d" % i, "crate", [x, 0, z], y, tag="Wood")
TANKER_AT = [2, 0, 40]
m.objects.append(actors.oil_tanker_object("Oil Tanker", TANKER_AT, 75))

# The tank on the ridge of the depot, its gun on the player's rooftop.
m.objects.append(obj("Tank", template="Tank", position=[24, 0, 30], rotation=[0, 220, 0], override=[
    {"path": "", "components": [comp("Level10TankAI", turret="Tank/Turret", target="MissionRig/Player",
                                     rocketPrefab="EnemyRocket", rocketFirePos="Tank/Turret/RocketFirePos",
                                     OilTanker="Oil Tanker", DustEffect="TankDust")]}]))
m.objects.append(obj("TankDust", active=False, position=[24, 0.05, 30], components=[
    comp("MeshRenderer", mesh="crate", color=[0.8, 0.7, 0.5])], scale=[5, 0.04, 6]))
# What the rocket's hit brings up: both bars emptied.
m.objects.append(obj("OnScreenBloodEffectTank", components=[
    comp("OnscreenBlood", enabled=False, healthBarWidth="MissionRig/Canvas/HealthBar",
         ArmourBarWidth="MissionRig/Canvas/ArmourBarFG")]))

# The guards: most of them round the tanker, two lookouts farther out.
yard_bags = m.cover_post("YardBags", [-6, 0, 32])
silo_bags = m.cover_post("SiloBags", [-12, 0, 52])
shed_bags = m.cover_post("ShedBags", [18, 0, 48])
watch_bags = m.cover_post("WatchBags", [30, 0, 10])
shop_bags = m.cover_post("ShopBags", [-30, 0, 22])
m.soldier("Enemy_1", "SoldierPatrol", [-4, 0, 36], patrol=[[-4, 0, 36], [8, 0, 34], [0, 0, 46]], fire=yard_bags)
m.soldier("Enemy_2", "SoldierStatic", [6, 0, 36], yaw=200)
m.soldier("Enemy_3", "SoldierStatic", [-2, 0, 44], yaw=170)
m.soldier("Enemy_4", "SoldierSitStand", [-12, 0, 52.9], fire=silo_bags, patrol=[silo_bags])
m.soldier("Enemy_5", "SoldierLinear", [10, 0, 24], patrol=[[10, 0, 24], [16, 0, 40], [8, 0, 52]], fire=shed_bags)
m.soldier("Enemy_6", "SoldierPatrol", [-16, 0, 30], patrol=[[-16, 0, 30], [-8, 0, 24]], fire=[-10, 0, 22])
m.soldier("Enemy_7", "SoldierStatic", [12, 0, 46], yaw=220)
m.soldier("Enemy_8", "SoldierPatrol", [4, 0, 54], patrol=[[4, 0, 54], [-6, 0, 56]], fire=[2, 0, 50])
m.soldier("Enemy_9", "SoldierSitStand", [18, 0, 48.9], fire=shed_bags, patrol=[shed_bags])
m.soldier("Enemy_10", "SoldierStatic", [43, 0, 71], yaw=210)
m.soldier("Enemy_11", "SoldierSitStand", [30, 0, 10.9], fire=watch_bags, patrol=[watch_bags])
m.soldier("Enemy_12", "SoldierPatrol", [-32, 0, 28], patrol=[[-32, 0, 28], [-28, 0, 16]], fire=shop_bags)
m.soldier("Enemy_13", "SoldierStatic", [-44, 0, 70], yaw=150)

m.rig_override("DialogueCanvas/MissionCompleteMenu/NextButton")
m.rig_overrides[-1]["active"] = False
# Without "Next" the other two buttons stand as a pair in the middle of the panel.
m.rig_override("DialogueCanvas/MissionCompleteMenu/ReplayButton", "RectTransform", anchoredPosition=[-135, -200])
m.rig_override("DialogueCanvas/MissionCompleteMenu/MissionSelectionButton", "RectTransform",
               anchoredPosition=[135, -200])

# Where a warning shot goes: high over the place.
m.mark("SkyMark", [0, 80, 60])

if __name__ == "__main__":
    actors.sight_report(m)
    actors.check_sight(m, [("Oil Tanker", (TANKER_AT[0], 1.8, TANKER_AT[2]))])
    import common
    for s in m.objects:
        if s.get("template", "").startswith("Soldier"):
            d = common.distance(s["position"], TANKER_AT)
            print("  %-9s %5.1f m from the tanker%s" % (s["name"], d, "" if d < 50 else "  (out of the blast)"))
    # Smoke over the fuel depot: a dirty grey-brown overcast and a tired sun.
    m.ambience(sky=(0.5, 0.48, 0.46), ambient=(0.56, 0.53, 0.5), fog=((0.63, 0.59, 0.55), 80, 470),
               sun=((0.96, 0.88, 0.78), 0.8))
    scene = actors.role_names(m.scene())
    actors.write(scene)
