"""Level4: a training camp on red earth. Fresh cadets drill on the assault course and the range;
at the alarm they dash from cover to cover. "Agent X" inspects them, and at the first shot runs
for the bunker hatch behind the barracks and vanishes below ground."""

import common
from common import Mission, comp

m = Mission("Level4", 4, terrain="camp4", ground_tag="RedRock", terrain_color=(0.8, 0.56, 0.44),
            sun=(55, -70, 0), player=(34, 11, -34), player_yaw=-28)

BRIEFING = {
    "English": "Agent X is inspecting a camp of fresh cadets. They are green but quick on their feet. "
               "Agent X keeps a bunker hatch close by: if he reaches it he is gone. Take him first.",
    "Chinese": "X特工正在视察一个新兵训练营。新兵经验不足，但行动敏捷。X特工身边有一个地堡入口：一旦他到达那里就会消失。先干掉他。",
}
INTRO_CAMERA = [(90, 40, -60), (20, 25, 10), (-30, 12, 40), (34, 13, -34)]

m.setup(BRIEFING)
m.intro(INTRO_CAMERA)
m.perch("roof")
m.walkable("CampGround", [-10, 0, 44], [110, 1, 100])

# Barracks and the office along the back, the assault course in the middle, the range on the left.
m.house("BarracksA", [-38, 0, 72], 180)
m.house("BarracksB", [-24, 0, 74], 180)
m.house("Office", [14, 0, 74], 180, tall=True)
m.house("Mess", [30, 0, 70], 200)
m.wall_line("CourseWallA", (-14, 34), (2, 34), color=[0.8, 0.7, 0.6])
m.wall_line("CourseWallB", (-8, 46), (8, 46), color=[0.8, 0.7, 0.6])
m.wall_line("CourseWallC", (-14, 58), (2, 58), color=[0.8, 0.7, 0.6])
for i, (x, z, yaw) in enumerate([(12, 30, 0), (13.2, 30.3, 25), (12.5, 31.5, 10), (-20, 50, 40), (18, 52, 15),
                                 (19.2, 52.2, 30)]):
    m.prop("CourseCrate%d" % i, "crate", [x, 0, z], yaw, tag="Wood")
# The rifle range: a firing line of sandbags and targets downrange.
for i in range(4):
    m.prop("RangeBags%d" % i, "sandbag", [-44 + i * 3, 0, 26], 0)
    m.prop("RangeTarget%d" % i, "crate", [-44 + i * 3, 0, 52], 0, tag="Wood", scale=[0.8, 1.4, 0.1])
# The hatch Agent X escapes through: a low concrete bunker behind the barracks.
m.house("BunkerHatch", [-50, 0, 77], 45, scale=[0.4, 0.3, 0.4], color=[0.6, 0.6, 0.58])
m.vehicle("CampTruck", "truck", [28, 0, 44], 20)
m.barrel("RangeFuel", [-30, 0, 66], blast=8)

# Cover the cadets dash between once the shooting starts.
posts = [m.cover_post("CoverA", [-6, 0, 30]), m.cover_post("CoverB", [6, 0, 40]),
         m.cover_post("CoverC", [-10, 0, 52]), m.cover_post("CoverD", [14, 0, 58]),
         m.cover_post("CoverE", [22, 0, 36])]


def cadet(name, position, points, fire, active=True):
    """A cadet: patrols before the alarm, then turns mobile attacker among `points`."""
    return m.soldier(name, "SoldierPatrol", position, patrol=points[:2], fire=fire, active=active, override=[
        {"path": "", "components": [
            comp("MobileAttackEnemyAI", enabled=False, attackPoints=points, runAnim="Run",
                 AttackAnimations=["StandingFireLoop", "SittingFireLoop"], AttackPointLeastDelay=3,
                 AttackPointMostDelay=7, patrolspeed=3.5, patrolPointDist=2),
            comp("EnemyAISwitcher", OnlyOneTimeSwitchAI=True)]}])


cadet("Low Priority", [-6, 0, 38], [posts[0], posts[1], posts[2]], posts[0])
cadet("Low Priority", [4, 0, 50], [posts[1], posts[3], posts[4]], posts[1])
cadet("Low Priority", [-2, 0, 60], [posts[2], posts[0], posts[3]], posts[2])
cadet("Low Priority", [18, 0, 48], [posts[4], posts[3], posts[1]], posts[4])
m.soldier("Low Priority", "SoldierSitStand", [-38.5, 0, 27], fire=m.mark("RangeFire", [-38, 0, 27]),
          patrol=["Marks/RangeFire"])
m.soldier("Terrorist", "SoldierStatic", [-34, 0, 32], yaw=160)  # the range instructor
cadet("Low Priority", [-24, 0, 80], [posts[2], posts[0], posts[1]], posts[2], active=False)
cadet("Low Priority", [-38, 0, 80], [posts[0], posts[2], posts[4]], posts[0], active=False)
m.reinforcements(m.held, at_living=3, delay=4)
m.sky_mark()

# Agent X: inspects the course, then runs behind the office and the barracks to the hatch (about
# 23 s).
AGENT_X = {
    "start": [10, 0, 64],
    "patrol": [[10, 0, 64], [-4, 0, 64], [-4, 0, 40], [10, 0, 40]],
    "run": [[4, 0, 80], [-14, 0, 86], [-34, 0, 88], [-50, 0, 82]],
    "runningSpeed": 3.2,
}

m.objective("Agent X", "Level4ObjectiveAI", AGENT_X["start"], AGENT_X["patrol"], AGENT_X["run"],
            AGENT_X["runningSpeed"])
m.escape_camera([-10, 9, 20])

# Dusk over the camp: an orange sky and warm, low light.
m.ambience(sky=(0.93, 0.64, 0.45), ambient=(0.56, 0.45, 0.4))

if __name__ == "__main__":
    m.write()
