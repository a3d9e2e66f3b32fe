#!/usr/bin/env python3
"""MiddleEastScene: the ten operations. Each operation is a whole mission (its own ground, sun,
mission rig, hide-out, buildings, soldiers, briefing and intro) kept in a group of the scene,
"Operation1" ... "Operation10", all inactive; the scene's LoadLevelManager shows the one chosen
on the operations screen ("LevelLoadNow").

Each operation is built with the mission builders of common.py as if it were a scene of its own,
then folded into its group:
  - every reference to one of its objects ("Marks/Guard_a", "MissionRig/Canvas/...") gains the
    group's name in front, so it is found from the scene's top;
  - every object placed at the group's top is marked as a root of its own ("root": true): the
    rules that look for the root of a hit, a death or a label (a body hit kills the enemy, a
    barrel's blast removes the barrel) then stop at the enemy or the barrel, never at the group
    holding the whole operation.

What each operation has that no other one has:
  1  the bullet camera on the first kill (the game plays it there) and the base's siren
  2  a pirate boat closing on the carrier "USS_Wasp": clear the pier before it gets there
  3  gun turrets on the ridge that follow the player and fire on him while their gunners live
  4  a tank whose gunner takes over when its commander falls, and sends a rocket into the hide-out
  5  an enemy helicopter that takes off at the first shot and fires on the player
  6  jeeps patrolling the motor pool
  7  a lookout who walks to "SeePlayerPoint" and raises the alarm if the player waits
  8  two waves that come in as the camp thins out
  9  a storm's thunder, and replacements who walk in for fallen sentries
  10 a truck bomb rolling at the gate: if it gets there the operation is lost

Run from the repository root: python3 tools/scenes/operations.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402
from common import Mission, comp, mover, obj  # noqa: E402

SCENE = "MiddleEastScene"
COUNT = 10


def soldier_ring(m, posts):
    """Soldiers from (role, kind, position, extra) rows; a row's extra holds soldier() keywords."""
    for role, kind, pos, extra in posts:
        m.soldier(role, kind, pos, **extra)


def trees(m, points, group="Trees"):
    for i, (x, z) in enumerate(points):
        m.prop("Tree%d" % i, "tree", [x, 0, z], i * 53, group=group, tag="Wood")


# ---- operation 1: the border post ------------------------------------------------------------------

def operation1():
    m = Mission("Operation1", 1, terrain="op1_borderpost", ground_tag="DirtAndDust", sun=(40, -20, 0),
                player=(0, 12, -42), player_yaw=0)
    m.setup({"English": "Operation 1. A border post in the dunes is letting weapons through. Six guards, "
                        "one checkpoint. Take them all; the first one you drop we will watch all the way in.",
             "Chinese": "行动一。沙丘中的一个边境哨所正在放行武器。六名守卫，一个检查站。全部消灭；你击倒的第一个人，我们会全程看着子弹飞进去。"})
    m.intro([(-70, 35, -80), (-10, 22, -20), (10, 10, 30), (0, 13, -42)])
    m.perch("roof")
    m.walkable("PostGround", [0, 0, 20], [90, 1, 90])
    m.house("Barracks", [-18, 0, 40], 90)
    m.house("Watchtower", [20, 0, 46], 270, tall=True)
    m.wall_line("PostWall", (-30, 58), (30, 58), gaps=(4, 5))
    m.vehicle("BorderTruck", "truck", [10, 0, 26], 80)
    m.prop("Crates0", "crate", [-6, 0, 22], 20, tag="Wood")
    m.prop("Crates1", "crate", [-5, 1.2, 22.3], 50, tag="Wood")
    m.barrel("PostDrum", [14, 0, 20], blast=6)
    gate = m.cover_post("GateBags", [0, 0, 30])
    west = m.cover_post("WestBags", [-12, 0, 26])
    m.soldier("Terrorist", "SoldierPatrol", [-6, 0, 36], patrol=[[-6, 0, 36], [6, 0, 36], [0, 0, 48]], fire=gate)
    m.soldier("Terrorist", "SoldierStatic", [4, 0, 30], yaw=190)
    m.soldier("Terrorist", "SoldierSitStand", [-12, 0, 26.9], fire=west, patrol=[west])
    m.soldier("Terrorist", "SoldierLinear", [-24, 0, 20], patrol=[[-24, 0, 20], [-24, 0, 44], [-8, 0, 52]],
              fire=[-20, 0, 30])
    m.soldier("Terrorist", "SoldierStatic", [18, 0, 34], yaw=220)
    m.soldier("Terrorist", "SoldierPatrol", [8, 0, 50], patrol=[[8, 0, 50], [22, 0, 54]], fire=[12, 0, 40])
    m.add(obj("Siren", position=[20, 13, 46], components=[
        comp("AudioSource", enabled=False, clip="siren", loop=True, spatialBlend=0.3, volume=0.8),
        comp("SirenSound", siren="siren")]))
    trees(m, [(-40, 10), (36, 20), (-34, 64), (40, 70)])
    m.sky_mark()
    return m


# ---- operation 2: the harbour ----------------------------------------------------------------------

def operation2():
    m = Mission("Operation2", 2, terrain="valley_op2", ground_tag="DirtAndDust", sun=(30, 60, 0),
                player=(-34, 11, -30), player_yaw=25)
    m.setup({"English": "Operation 2. Pirates hold the fuel pier, and their boat is already sailing for the "
                        "carrier USS Wasp. Clear the pier before the boat reaches her: once it is alongside, "
                        "we have lost the ship.",
             "Chinese": "行动二。海盗占领了燃料码头，他们的船已经驶向航母黄蜂号。在船靠上她之前清除码头：一旦靠舷，我们就失去了这艘船。"})
    m.intro([(-40, 30, -80), (-30, 25, 20), (20, 12, 90), (-34, 12, -30)])
    m.perch("rock")
    m.walkable("Quay", [0, 0, 12], [88, 1, 44])
    # The bay fills the valley floor beyond the quay; the pier runs out into it.
    m.add(obj("Bay", tag="scene", position=[0, 0.06, 140], scale=[88 / 1.2, 0.01, 200 / 1.2], components=[
        comp("MeshRenderer", mesh="crate", color=[0.3, 0.55, 0.75])]), "Harbour")
    m.walkable("Pier", [-4, 0.8, 48], [8, 0.8, 24], tag="Wood")
    m.add(obj("PierDeck", tag="Wood", position=[-4, 0, 48], scale=[8 / 1.2, 0.8 / 1.2, 24 / 1.2], components=[
        comp("MeshRenderer", mesh="crate", color=[0.55, 0.4, 0.25])]), "Harbour")
    m.house("HarbourOffice", [24, 0, 18], 270)
    m.house("FuelShed", [-26, 0, 26], 90, scale=[0.9, 0.8, 0.9])
    m.prop("Bollards", "crate", [6, 0, 30], 0, tag="Metal2")
    m.barrel("FuelDrum", [12, 0, 28], blast=6)
    quay = m.cover_post("QuayBags", [0, 0, 22])
    pier = m.cover_post("PierBags", [-4, 0.8, 42])
    m.soldier("Pirate", "SoldierPatrol", [8, 0, 16], patrol=[[8, 0, 16], [18, 0, 26], [-8, 0, 28]], fire=quay)
    m.soldier("Pirate", "SoldierStatic", [-4, 0.8, 56], yaw=200)
    m.soldier("Pirate", "SoldierSitStand", [-4, 0.8, 42.9], fire=pier, patrol=[pier])
    m.soldier("Pirate", "SoldierLinear", [-20, 0, 8], patrol=[[-20, 0, 8], [-20, 0, 30], [10, 0, 6]],
              fire=[-16, 0, 18])
    m.soldier("Pirate", "SoldierStatic", [16, 0, 10], yaw=240)
    m.soldier("Pirate", "SoldierPatrol", [26, 0, 6], patrol=[[26, 0, 6], [30, 0, 28]], fire=[20, 0, 14])
    m.soldier("Pirate", "SoldierStatic", [-12, 0, 32], yaw=160)
    # The carrier at anchor across the bay, and the pirates' boat sailing for her: about five
    # minutes, then it is alongside and the operation is lost.
    carrier = [22, 0, 100]
    m.add(obj("USS_Wasp", tag="Metal2", position=carrier, rotation=[0, 170, 0], scale=[3, 2.2, 3], components=[
        comp("MeshRenderer", mesh="boat", color=[0.55, 0.58, 0.62]),
        comp("BoxCollider", size=[4, 3, 14], center=[0, 1.2, 0])]), "Harbour")
    boat_start = [-28, 0, 180]
    stop = 24.0
    dx, dz = carrier[0] - boat_start[0], carrier[2] - boat_start[2]
    length = (dx * dx + dz * dz) ** 0.5
    alongside = [carrier[0] - dx / length * (stop + 1), 0, carrier[2] - dz / length * (stop + 1)]
    m.add(obj("PirateBoat", tag="Metal2", position=boat_start, rotation=[0, 150, 0], components=[
        comp("MeshRenderer", mesh="boat", color=[0.3, 0.24, 0.2]),
        comp("BoxCollider", size=[4, 3, 14], center=[0, 1.2, 0]),
        comp("PirateShipAI", speed=0.25, stopAtDistance=stop)]), "Harbour")
    m.add(obj("Alongside", position=alongside, components=[comp("WithoutFireGameOver", mover="Harbour/PirateBoat")]),
          "Harbour")
    m.sky_mark()
    return m


# ---- operation 3: the ridge battery ----------------------------------------------------------------

TURRET_DELAY = 4  # seconds between a turret's shots

def operation3():
    m = Mission("Operation3", 3, terrain="op3_ridge", ground_tag="RedRock", terrain_color=(0.78, 0.6, 0.46),
                sun=(55, -60, 0), player=(20, 13, -44), player_yaw=-15)
    m.setup({"English": "Operation 3. Two gun turrets on the ridge cover the road to the battery. They will "
                        "follow you and open fire as soon as you show yourself; a turret falls silent "
                        "once its gunner is down. Take out the gun crews first, then their guards.",
             "Chinese": "行动三。山脊上的两座炮塔控制着通往炮兵阵地的道路。你一露面它们就会跟着你转并开火；炮手一倒下，炮塔就会哑火。先消灭炮手，再消灭他们的守卫。"})
    m.intro([(60, 40, -80), (10, 24, -10), (-10, 12, 40), (20, 14, -44)])
    m.perch("rock")
    m.walkable("BatteryGround", [0, 0, 30], [90, 1, 80])
    m.house("Bunker", [-6, 0, 58], 180, scale=[1.2, 0.6, 1])
    m.house("Magazine", [22, 0, 54], 200, scale=[0.8, 0.7, 0.8])
    m.wall_line("RidgeWall", (-36, 44), (36, 44), gaps=(3, 6, 7))
    left = m.cover_post("LeftBags", [-14, 0, 40])
    right = m.cover_post("RightBags", [12, 0, 38])
    # The gun crews stand beside their turrets, in the player's sight through the gaps of the ridge
    # wall: each turret fires on the player while its gunner lives, a burst every few seconds that
    # hurts as a soldier's bullet does.
    crews = [m.soldier("Gunner", "SoldierStatic", [-15, 0, 49], yaw=170)["name"],
             m.soldier("Gunner", "SoldierStatic", [7, 0, 49], yaw=190)["name"]]
    for i, x in enumerate((-18, 10)):
        launcher = comp("WeaponLauncher", kind=0, projectile="TurretBullet", speed=220, lifetime=2.5, hitRadius=0.3,
                        fireRate=0.5, infiniteAmmo=True, sound="enemy_rifle", weaponName="TurretGun")
        m.add(obj("Turret%d" % i, tag="Metal2", position=[x, 0, 48], components=[
            comp("MeshRenderer", mesh="crate", color=[0.4, 0.42, 0.36]),
            comp("BoxCollider", size=[1.2, 1.2, 1.2], center=[0, 0.6, 0])], scale=[2.5, 2, 2.5], children=[
            obj("Gun", position=[0, 1.5, 0], components=[comp("Turretfire", Range=140, weapon="Turrets/Turret%d/Gun/Muzzle" % i,
                                                              delay=TURRET_DELAY, crew=crews[i])],
                children=[obj("Barrel", position=[0, 0, 0.9], scale=[0.12, 0.12, 1.6], components=[
                    comp("MeshRenderer", mesh="crate", color=[0.2, 0.2, 0.2])]),
                    obj("Muzzle", position=[0, 0, 1.9], components=[launcher])])]), "Turrets")
    m.soldier("Terrorist", "SoldierSitStand", [-14, 0, 40.9], fire=left, patrol=[left])
    m.soldier("Terrorist", "SoldierSitStand", [12, 0, 38.9], fire=right, patrol=[right])
    m.soldier("Terrorist", "SoldierPatrol", [0, 0, 30], patrol=[[0, 0, 30], [-20, 0, 30], [20, 0, 28]],
              fire=[-2, 0, 42])
    m.soldier("Terrorist", "SoldierLinear", [-30, 0, 20], patrol=[[-30, 0, 20], [-30, 0, 40], [0, 0, 20]],
              fire=[-26, 0, 36])
    m.soldier("Terrorist", "SoldierStatic", [28, 0, 30], yaw=230)
    m.sky_mark()
    return m


# ---- operation 4: the tank yard --------------------------------------------------------------------

def operation4():
    m = Mission("Operation4", 4, terrain="valley_op4", ground_tag="DirtAndDust", terrain_color=(0.7, 0.66, 0.52),
                sun=(45, 20, 0), player=(-46, 12, -20), player_yaw=70)
    m.setup({"English": "Operation 4. A tank stands at the far end of the yard. Its commander is out talking "
                        "to the guards; drop him and his gunner will climb in and send a rocket into your "
                        "hide-out. Leave the commander for last, and clear the yard.",
             "Chinese": "行动四。院子尽头停着一辆坦克。车长正在外面和守卫说话；打倒他，炮手就会爬进去向你的藏身处发射火箭。把车长留到最后，清除院子。"})
    m.intro([(-90, 35, -60), (-20, 24, -30), (30, 10, 40), (-46, 13, -20)])
    m.perch("roof")
    m.walkable("YardFloor", [0, 0, 0], [84, 1, 200])
    m.house("TankShed", [24, 0, 20], 270, scale=[1.3, 1, 1.4])
    m.house("Office", [20, 0, -16], 270)
    m.wall_line("YardFence", (14, -30), (14, 40), gaps=(5, 6))
    m.vehicle("Lorry", "truck", [0, 0, 30], 10)
    m.barrel("FuelDrum", [6, 0, -8], blast=6)
    # Within its rocket's reach of the hide-out (30 m/s for 5 s): about 124 m off.
    tank_at = [10, 0, 90]
    m.add(obj("Tank", template="Tank", position=tank_at, rotation=[0, 200, 0]))
    m.add(obj("TankAim", position=[tank_at[0], 2.2, tank_at[2]]))
    gate = m.cover_post("GateBags", [6, 0, 6])
    shed = m.cover_post("ShedBags", [12, 0, 24])
    m.soldier("Tank Commander", "SoldierStatic", [2, 0, 14], yaw=200,
              override=[{"path": "", "components": [comp("TurnEnemiesOn", TurnItOn=["TankGunner"])]}])
    m.soldier("Terrorist", "SoldierPatrol", [-6, 0, -4], patrol=[[-6, 0, -4], [-6, 0, 26], [6, 0, 10]], fire=gate)
    m.soldier("Terrorist", "SoldierSitStand", [12, 0, 24.9], fire=shed, patrol=[shed])
    m.soldier("Terrorist", "SoldierStatic", [4, 0, 16], yaw=160)
    m.soldier("Terrorist", "SoldierLinear", [-10, 0, -30], patrol=[[-10, 0, -30], [-10, 0, 40], [0, 0, 50]],
              fire=[-8, 0, 20])
    m.soldier("Terrorist", "SoldierStatic", [8, 0, -20], yaw=230)
    # What the rocket's hit brings up: both bars emptied.
    m.add(obj("OnScreenBloodEffectTank", components=[
        comp("OnscreenBlood", enabled=False, healthBarWidth="MissionRig/Canvas/HealthBar",
             ArmourBarWidth="MissionRig/Canvas/ArmourBarFG")]))
    # The gunner's seat: woken when the commander falls, it turns the turret and fires once.
    m.add(obj("TankGunner", active=False, position=tank_at, components=[
        comp("TankTurretRotator", myTurret="Tank/Turret", rocketPrefab="EnemyRocket",
             rocketInsPoint="Tank/Turret/RocketFirePos", tempPointer="TankAim")]))
    m.sky_mark()
    return m


# ---- operation 5: the gunship ----------------------------------------------------------------------

def operation5():
    m = Mission("Operation5", 5, terrain="op5_airstrip", ground_tag="DirtAndDust", sun=(60, 120, 0),
                player=(30, 12, -40), player_yaw=-25)
    m.setup({"English": "Operation 5. A gunship waits on the airstrip. At your first shot it takes off and "
                        "comes looking for you, and its guns will wear you down. Work fast: clear the strip.",
             "Chinese": "行动五。一架武装直升机停在跑道上。你开第一枪它就会起飞来找你，它的机枪会慢慢消耗你。动作要快：清除跑道。"})
    m.intro([(70, 40, -70), (20, 25, -10), (-10, 10, 40), (30, 13, -40)])
    m.perch("roof")
    m.walkable("Airstrip", [0, 0, 30], [100, 1, 90])
    m.add(obj("Runway", tag="Concrete", position=[0, 0.02, 40], scale=[14 / 1.2, 0.01, 80 / 1.2], components=[
        comp("MeshRenderer", mesh="crate", color=[0.3, 0.3, 0.32])]), "Airstrip")
    m.house("Hangar", [-26, 0, 50], 90, scale=[1.6, 0.9, 1.6])
    m.house("Tower", [22, 0, 62], 270, tall=True)
    m.vehicle("FuelBowser", "oil_tanker", [-12, 0, 24], 20)
    m.barrel("AvgasDrum", [14, 0, 30], blast=6)
    pad = [0, 0, 46]
    heli_points = m.path("GunshipPathA", [[pad[0], 1, pad[2]], [0, 18, 40], [10, 22, 0], [18, 20, -16]])
    heli_points_b = m.path("GunshipPathB", [[pad[0], 1, pad[2]], [0, 18, 40], [-8, 24, 4], [6, 20, -14]])
    m.mark("GunshipFireA", [18, 20, -16])
    m.mark("GunshipFireB", [6, 20, -14])
    m.add(obj("GunshipFireFlash", active=False, position=[10, 20, -14], components=[
        comp("MeshRenderer", mesh="crate", color=[1.0, 0.8, 0.3])], scale=[0.3, 0.3, 0.3]))
    m.add(obj("GunshipFire", active=False, components=[
        comp("OnscreenBlood", healthBarWidth="MissionRig/Canvas/HealthBar", ArmourBarWidth="MissionRig/Canvas/ArmourBarFG",
             HealthSubtractFactor=0.02, otherThanEnemy=True,
             isShowMeAgainNagain=True, repeatAfterTime=6, fadeAfterTime=0.4)]))
    m.add(obj("Gunship", template="Helicopter", position=[pad[0], 1, pad[2]], rotation=[0, 180, 0], override=[
        {"path": "", "components": [
            mover(heli_points, 9, start=False, extra={"isStopAtThirdPoint": False}),
            comp("EnemyHeliAI", pathcon1=heli_points, pathcon2=heli_points_b, target1="Marks/GunshipFireA",
                 target2="Marks/GunshipFireB", fireEffect1="GunshipFireFlash", healthDecreaser="GunshipFire")]}]))
    apron = m.cover_post("ApronBags", [-4, 0, 30])
    tower = m.cover_post("TowerBags", [18, 0, 52])
    m.soldier("Pilot", "SoldierStatic", [4, 0, 50], yaw=190)
    m.soldier("Terrorist", "SoldierPatrol", [-10, 0, 36], patrol=[[-10, 0, 36], [10, 0, 36], [0, 0, 60]], fire=apron)
    m.soldier("Terrorist", "SoldierSitStand", [18, 0, 52.9], fire=tower, patrol=[tower])
    m.soldier("Terrorist", "SoldierLinear", [-30, 0, 30], patrol=[[-30, 0, 30], [-30, 0, 64], [-6, 0, 66]],
              fire=[-22, 0, 40])
    m.soldier("Terrorist", "SoldierStatic", [-16, 0, 20], yaw=200)
    m.soldier("Terrorist", "SoldierStatic", [26, 0, 30], yaw=220)
    m.sky_mark()
    return m


# ---- operation 6: the motor pool -------------------------------------------------------------------

def operation6():
    m = Mission("Operation6", 6, terrain="op6_motorpool", ground_tag="DirtAndDust", terrain_color=(0.8, 0.72, 0.56),
                sun=(48, 160, 0), player=(-20, 12, -46), player_yaw=15)
    m.setup({"English": "Operation 6. The militia's motor pool. Jeeps come and go all day between the sheds; "
                        "use them as cover if you must, but the drivers are not your targets. Take the guards.",
             "Chinese": "行动六。民兵的车场。吉普车整天在棚子之间来来往往；必要时可以拿它们当掩护，但司机不是你的目标。干掉守卫。"})
    m.intro([(-60, 35, -80), (0, 22, -20), (20, 8, 40), (-20, 13, -46)])
    m.perch("roof")
    m.walkable("PoolYard", [0, 0, 30], [100, 1, 90])
    for i, (x, z, yaw) in enumerate([(-28, 56, 90), (0, 62, 180), (28, 56, 270)]):
        m.house("Shed%d" % i, [x, 0, z], yaw, scale=[1.1, 0.7, 1.1])
    m.wall_line("PoolFence", (-44, 0), (44, 0), gaps=(6, 7, 8))
    m.vehicle("ParkedTruck", "truck", [-20, 0, 36], 0)
    m.barrel("OilDrum", [20, 0, 40], blast=6)
    for name, start, stops in (("JeepA", [-10, 0, 20], [[-10, 0, 20], [20, 0, 24], [10, 0, 48], [-24, 0, 46]]),
                               ("JeepB", [16, 0, 46], [[16, 0, 46], [-16, 0, 50], [-6, 0, 14], [24, 0, 16]])):
        rounds = [m.mark("%sStop%d" % (name, i), p) for i, p in enumerate(stops)]
        size, centre = common.MESH_BOXES["jeep"]
        m.add(obj(name, tag="Metal2", position=start, components=[
            comp("MeshRenderer", mesh="jeep"), comp("BoxCollider", size=size, center=centre),
            comp("NavAgent", speed=4, stoppingDistance=1.5, angularSpeed=120, radius=1.2),
            comp("VehiclesAi", AllDestinations=rounds, patrolspeed=4, patrolPointDist=3, patrolPointLeastDelay=3,
                 patrolPointMostDelay=8)]), "Vehicles")
    yard = m.cover_post("YardBags", [0, 0, 30])
    m.soldier("Guard", "SoldierPatrol", [-4, 0, 38], patrol=[[-4, 0, 38], [14, 0, 32], [0, 0, 52]], fire=yard)
    m.soldier("Guard", "SoldierStatic", [-28, 0, 44], yaw=170)
    m.soldier("Guard", "SoldierStatic", [28, 0, 44], yaw=200)
    m.soldier("Guard", "SoldierLinear", [-34, 0, 20], patrol=[[-34, 0, 20], [34, 0, 20], [30, 0, 36]],
              fire=[-20, 0, 24])
    m.soldier("Guard", "SoldierStatic", [6, 0, 54], yaw=180)
    m.soldier("Mechanic", "SoldierPatrol", [10, 0, 10], patrol=[[10, 0, 10], [-10, 0, 10]], fire=[2, 0, 22])
    m.sky_mark()
    return m


# ---- operation 7: the lookout ----------------------------------------------------------------------

def operation7():
    m = Mission("Operation7", 7, terrain="op7_oasis", ground_tag="DirtAndDust", terrain_color=(0.72, 0.78, 0.5),
                sun=(35, -140, 0), player=(0, 11, -38), player_yaw=0)
    m.setup({"English": "Operation 7. A camp by the oasis. One lookout walks up to the rise in front of you "
                        "every so often: if you are still waiting when he gets there, he will spot you and "
                        "the whole camp will be on its feet. Do not wait for him.",
             "Chinese": "行动七。绿洲边的营地。一名哨兵时不时走上你前方的高地：如果他到了你还在等，他会发现你，整个营地都会行动起来。别等他。"})
    m.intro([(-50, 30, -60), (10, 20, -10), (0, 8, 40), (0, 12, -38)])
    m.perch("rock")
    m.walkable("CampGround", [0, 0, 26], [90, 1, 90])
    for i, (x, z) in enumerate([(-18, 44), (4, 52), (22, 40)]):
        m.house("Tent%d" % i, [x, 0, z], i * 40, scale=[0.6, 0.45, 0.8], color=[0.78, 0.7, 0.52], tag="Wood")
    trees(m, [(-30, 20), (-26, 30), (30, 24), (34, 56), (-8, 66), (12, 70)])
    m.vehicle("Pickup", "jeep", [14, 0, 24], 120)
    m.mark("SeePlayerPoint", [0, 0, 6])
    m.soldier("Lookout", "SoldierPatrol", [-20, 0, 30], patrol=[[-20, 0, 30], [-10, 0, 36]], fire=[-14, 0, 24],
              override=[{"path": "", "components": [comp("SpecificGameOverCondition", activationPoint="Marks/SeePlayerPoint")]}])
    fire = m.cover_post("FireBags", [2, 0, 30])
    m.soldier("Terrorist", "SoldierStatic", [4, 0, 40], yaw=180)
    m.soldier("Terrorist", "SoldierSitStand", [2, 0, 30.9], fire=fire, patrol=[fire])
    m.soldier("Terrorist", "SoldierPatrol", [18, 0, 46], patrol=[[18, 0, 46], [26, 0, 30]], fire=[20, 0, 34])
    m.soldier("Terrorist", "SoldierStatic", [-16, 0, 50], yaw=160)
    m.soldier("Terrorist", "SoldierLinear", [-30, 0, 40], patrol=[[-30, 0, 40], [30, 0, 60], [0, 0, 60]],
              fire=[-24, 0, 44])
    m.sky_mark()
    return m


# ---- operation 8: the camp in waves ----------------------------------------------------------------

def operation8():
    m = Mission("Operation8", 8, terrain="snow_op8", ground_tag="Snow", sun=(25, 40, 0),
                player=(26, 13, -40), player_yaw=-20)
    m.setup({"English": "Operation 8. A winter camp in the pass. Only a few are outside; the rest sleep in the "
                        "huts and will come out in two waves once the shooting starts. Keep your rifle loaded.",
             "Chinese": "行动八。山口中的冬季营地。外面只有几个人；其余的在小屋里睡觉，枪声一响就会分两波冲出来。保持子弹上膛。"})
    m.intro([(70, 40, -70), (20, 22, -10), (-10, 8, 40), (26, 14, -40)])
    m.perch("rock", tag="Snow")
    m.walkable("PassFloor", [0, 0, 28], [90, 1, 90], tag="Snow")
    huts = [(-20, 50), (0, 56), (20, 50)]
    for i, (x, z) in enumerate(huts):
        m.house("Hut%d" % i, [x, 0, z], 180, scale=[0.7, 0.6, 0.7], tag="Wood", color=[0.55, 0.42, 0.3])
    m.prop("Woodpile", "crate", [8, 0, 30], 30, tag="Wood")
    camp = m.cover_post("CampBags", [-6, 0, 30])
    pile = m.cover_post("PileBags", [14, 0, 26])
    hut = m.cover_post("HutBags", [-20, 0, 38])
    m.soldier("Sentry", "SoldierPatrol", [-10, 0, 38], patrol=[[-10, 0, 38], [12, 0, 38], [0, 0, 24]], fire=camp)
    m.soldier("Sentry", "SoldierSitStand", [14, 0, 26.9], fire=pile, patrol=[pile])
    m.soldier("Sentry", "SoldierSitStand", [-20, 0, 38.9], fire=hut, patrol=[hut])
    m.soldier("Sentry", "SoldierStatic", [24, 0, 36], yaw=220)
    m.soldier("Sentry", "SoldierLinear", [-30, 0, 14], patrol=[[-30, 0, 14], [30, 0, 14], [26, 0, 30]],
              fire=[-20, 0, 20])
    m.soldier("Sentry", "SoldierStatic", [4, 0, 44], yaw=180)
    m.soldier("Sentry", "SoldierStatic", [-4, 0, 16], yaw=190)
    waves = []
    for w in range(2):
        names = []
        for i, (x, z) in enumerate(huts):
            s = m.soldier("Sleeper", "SoldierPatrol", [x + (w * 2 - 1) * 2, 0, z - 6 - w * 2],
                          patrol=[[x, 0, z - 14 - w * 4]], fire=[x * 0.6, 0, z - 20], active=False)
            names.append(s["name"])
        waves.append(names)
    m.add(obj("second 3 Instantiater", active=False, components=[comp("SoldierActivation", enemiesFirstActivation=waves[1])]),
          "Waves")
    m.add(obj("First 3 Instantiater", components=[comp("SoldierActivation", enemiesFirstActivation=waves[0],
                                                       nextInstantiator="Waves/second 3 Instantiater")]), "Waves")
    m.sky_mark()
    return m


# ---- operation 9: the storm ------------------------------------------------------------------------

def operation9():
    m = Mission("Operation9", 9, terrain="op9_storm", ground_tag="RedRock", terrain_color=(0.56, 0.5, 0.46),
                sun=(20, -80, 0), player=(-30, 12, -36), player_yaw=30)
    m.setup({"English": "Operation 9. A storm is breaking over the compound, and the sentries keep their heads down. "
                        "Each sentry who falls is replaced by a man from the guardroom, so count on more than "
                        "you see.",
             "Chinese": "行动九。风暴正在营地上空爆发，哨兵们都低着头。每倒下一个哨兵，警卫室就会派人来顶替，所以敌人会比你看到的多。"})
    m.intro([(-70, 40, -60), (-20, 25, -10), (10, 8, 40), (-30, 13, -36)])
    m.perch("roof")
    m.walkable("CompoundYard", [0, 0, 28], [90, 1, 90])
    m.house("Guardroom", [18, 0, 58], 200)
    m.house("Depot", [-20, 0, 54], 160, tall=True)
    m.wall_line("CompoundWall", (-36, 68), (36, 68))
    m.vehicle("Jeep", "jeep", [-6, 0, 40], 60)
    m.barrel("Drum", [8, 0, 34], blast=6)
    m.add(obj("Thunder", components=[comp("AudioSource", clip="thunder", loop=True, volume=0.9, playOnEnable=True)]))
    posts = [("Sentry", [-8, 0, 26], 180), ("Sentry", [10, 0, 22], 200), ("Sentry", [24, 0, 40], 230)]
    sentries, reliefs = [], []
    for i, (role, pos, yaw) in enumerate(posts):
        sentries.append(m.soldier(role, "SoldierStatic", pos, yaw=yaw)["name"])
        reliefs.append(m.soldier("Relief", "SoldierPatrol", [18 + i, 0, 52], patrol=[pos], fire=pos, active=False)["name"])
    m.add(obj("ReliefRoster", components=[comp("NewEnemyActivator", activationAfterDeath=True, SetActiveTrue=True, enemyToBeReplaced=sentries,
                                         replaceWithEnemy=reliefs)]))
    yard = m.cover_post("YardBags", [0, 0, 34])
    m.soldier("Terrorist", "SoldierPatrol", [-16, 0, 40], patrol=[[-16, 0, 40], [6, 0, 48], [-2, 0, 30]], fire=yard)
    m.soldier("Terrorist", "SoldierLinear", [30, 0, 14], patrol=[[30, 0, 14], [30, 0, 50], [0, 0, 56]],
              fire=[24, 0, 30])
    m.soldier("Terrorist", "SoldierStatic", [-26, 0, 40], yaw=150)
    m.sky_mark()
    return m


# ---- operation 10: the truck bomb ------------------------------------------------------------------

def operation10():
    m = Mission("Operation10", 10, terrain="valley_op10", ground_tag="DirtAndDust", terrain_color=(0.74, 0.68, 0.5),
                sun=(50, -10, 0), player=(44, 12, 0), player_yaw=-48)
    m.setup({"English": "Operation 10. A truck loaded with explosives is rolling down the valley road towards "
                        "the embassy gate behind you. Your first shot will make the convoy halt; then deal "
                        "with its escort. If the truck reaches the gate, it is over.",
             "Chinese": "行动十。一辆满载炸药的卡车正沿山谷公路驶向你身后的使馆大门。你的第一枪会让车队停下；然后解决护卫。如果卡车到达大门，一切就结束了。"})
    m.intro([(90, 40, -40), (30, 25, 40), (0, 8, 80), (44, 13, 0)])
    m.perch("roof")
    m.walkable("ValleyRoad", [0, 0, 20], [84, 1, 260])
    m.house("EmbassyGate", [0, 0, -60], 0, scale=[1.6, 0.7, 0.5])
    m.house("Checkpoint", [-22, 0, 40], 90)
    m.wall_line("RoadBlock", (-30, 60), (-8, 60))
    road = [[-2, 0, 190], [-2, 0, 110], [-2, 0, 40], [-2, 0, -20], [-2, 0, -56]]
    truck_path = m.path("TruckBombPath", road)
    size, centre = common.MESH_BOXES["truck"]
    m.add(obj("TruckBomb", tag="Waypathr", position=road[0], components=[
        comp("MeshRenderer", mesh="truck", color=[0.75, 0.3, 0.2]), comp("BoxCollider", size=size, center=centre),
        mover(truck_path, 1.6)]), "Convoy")
    escort_path = m.path("EscortJeepPath", [[p[0] - 5, 0, p[2] + 14] for p in road])
    jsize, jcentre = common.MESH_BOXES["jeep"]
    m.add(obj("military_jeep_yellow", tag="Waypathr", position=[road[0][0] - 5, 0, road[0][2] + 14], components=[
        comp("MeshRenderer", mesh="jeep"), comp("BoxCollider", size=jsize, center=jcentre),
        mover(escort_path, 1.6)]), "Convoy")
    m.add(obj("GateLine", position=[-2, 0, -56], components=[comp("WithoutFireGameOver", mover="Convoy/TruckBomb")]))
    block = m.cover_post("BlockBags", [-12, 0, 50])
    check = m.cover_post("CheckBags", [-12, 0, 30])
    m.soldier("Escort", "SoldierPatrol", [-8, 0, 56], patrol=[[-8, 0, 56], [6, 0, 40], [-4, 0, 70]], fire=block)
    m.soldier("Escort", "SoldierSitStand", [-12, 0, 30.9], fire=check, patrol=[check])
    m.soldier("Escort", "SoldierStatic", [4, 0, 30], yaw=90)
    m.soldier("Escort", "SoldierStatic", [-18, 0, 54], yaw=100)
    m.soldier("Escort", "SoldierLinear", [10, 0, 80], patrol=[[10, 0, 80], [10, 0, 10], [0, 0, 0]], fire=[8, 0, 20])
    m.soldier("Escort", "SoldierStatic", [-4, 0, 12], yaw=80)
    m.soldier("Driver", "SoldierStatic", [-26, 0, 24], yaw=70)
    m.sky_mark()
    return m


OPERATIONS = [operation1, operation2, operation3, operation4, operation5, operation6, operation7, operation8,
              operation9, operation10]


# ---- folding an operation into its group -----------------------------------------------------------

def prefixed(value, group, top):
    """`value` with every reference to one of the operation's top objects led by the group."""
    if isinstance(value, str):
        head = value.split("/", 1)[0]
        return group + "/" + value if head in top else value
    if isinstance(value, list):
        return [prefixed(v, group, top) for v in value]
    if isinstance(value, dict):
        return {k: prefixed(v, group, top) for k, v in value.items()}
    return value


def refer_from_top(o, group, top):
    """Rewrites the references in an object's components and overrides, and its children's."""
    for c in o.get("components", []):
        if "fields" in c:
            c["fields"] = prefixed(c["fields"], group, top)
    for ov in o.get("override", []):
        if "fields" in ov:
            ov["fields"] = prefixed(ov["fields"], group, top)
        for c in ov.get("components", []):
            if "fields" in c:
                c["fields"] = prefixed(c["fields"], group, top)
    for ch in o.get("children", []):
        refer_from_top(ch, group, top)


# Each operation's own weather and time of day, set as its group shows (sky, ambient light, fog,
# the sun's light).
SKIES = {
    1: dict(sky=(0.6, 0.72, 0.88), ambient=(0.52, 0.5, 0.48), fog=((0.82, 0.8, 0.74), 120, 560)),
    2: dict(sky=(0.5, 0.68, 0.9), ambient=(0.5, 0.54, 0.58), fog=((0.78, 0.84, 0.9), 140, 600)),
    3: dict(sky=(0.78, 0.62, 0.46), ambient=(0.58, 0.48, 0.4), fog=((0.9, 0.72, 0.54), 100, 500),
            sun=((1.0, 0.8, 0.6), 0.9)),
    4: dict(sky=(0.58, 0.6, 0.62), ambient=(0.52, 0.52, 0.52), fog=((0.7, 0.7, 0.68), 90, 480),
            sun=((0.9, 0.9, 0.92), 0.75)),
    5: dict(sky=(0.7, 0.76, 0.84), ambient=(0.6, 0.56, 0.5), fog=((0.9, 0.86, 0.78), 120, 560)),
    6: dict(sky=(0.55, 0.45, 0.6), ambient=(0.5, 0.44, 0.48), fog=((0.86, 0.6, 0.5), 90, 480),
            sun=((1.0, 0.62, 0.42), 0.8)),
    7: dict(sky=(0.62, 0.76, 0.84), ambient=(0.52, 0.54, 0.48), fog=((0.86, 0.84, 0.7), 110, 520),
            sun=((1.0, 0.86, 0.66), 0.9)),
    8: dict(sky=(0.46, 0.62, 0.88), ambient=(0.55, 0.6, 0.7), fog=((0.84, 0.88, 0.94), 120, 560),
            sun=((0.95, 0.97, 1.0), 0.9)),
    9: dict(sky=(0.34, 0.37, 0.42), ambient=(0.42, 0.44, 0.48), fog=((0.46, 0.48, 0.52), 70, 430),
            sun=((0.75, 0.8, 0.9), 0.6)),
    10: dict(sky=(0.8, 0.72, 0.6), ambient=(0.6, 0.54, 0.46), fog=((0.86, 0.76, 0.6), 80, 460)),
}


def folded(m, n):
    """The operation's group: its objects, each its own root, with references from the scene's top."""
    group = "Operation%d" % n
    # The completion menu: "Next" plays the operation the win opened (the same one after the
    # last); no numbered mission follows an operation.
    m.rig_override("DialogueCanvas/MissionCompleteMenu/NextButton", "Button",
                   onClick=[{"target": "LoadLevelManager", "method": "NextLevelClick"}])
    m.ambience(**SKIES[n])
    scene = m.scene()
    objects = scene["objects"]
    top = {o["name"] for o in objects}
    # The rig's "Next" targets the scene's own loader, which is not one of the operation's objects.
    for o in objects:
        refer_from_top(o, group, top)
        o["root"] = True
    return {"name": group, "active": False, "children": objects}, m.counted()


def main():
    groups = []
    for n, build in enumerate(OPERATIONS, start=1):
        g, counted = folded(build(), n)
        groups.append(g)
        print("Operation%d: %d counted enemies" % (n, counted))
    scene = {"name": SCENE,
             "settings": {"sky": [0.72, 0.74, 0.78], "ambient": [0.58, 0.56, 0.54],
                          "fog": {"color": [0.8, 0.76, 0.7], "start": 120, "end": 520}},
             "objects": [obj("LoadLevelManager", components=[
                 comp("LoadLevelManager", Levels=["Operation%d" % n for n in range(1, COUNT + 1)])])] + groups}
    path = os.path.join(common.SCENES, SCENE + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote %s" % os.path.relpath(path, common.ROOT))


if __name__ == "__main__":
    main()
