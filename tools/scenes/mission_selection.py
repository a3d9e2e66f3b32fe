#!/usr/bin/env python3
"""Generates content/scenes/MissionSelection.json, the mission screen.

Run from the repository root: python3 tools/scenes/mission_selection.py

Nine mission tiles (picture, number, lock, cleared mark, highlight) on the left, the selected
mission's picture with its magnifier, title, description and start button on the right, and the
loading cover that follows the start.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from ui import (DIM, GOLD, INK, button, calls, icon_button, image, label, loc, obj, panel, rect,  # noqa: E402
                stretch, text_c, write)

SEL = "NewMissionSelection"
C = "SelectionCanvas"
MAJOR = C + "/MajorGO"
DETAIL = MAJOR + "/DetailPanel"

DESCRIPTIONS = [
    "The northside security post of the enemy camp has to be cleared for an easy security breach. Good Luck!",
    "A convoy of 498 Brigade of enemy is passing through your area. Engage before it get vanished, Get maximum death toll.",
    "Enemy forces have occupied a village near the border and claimed their control. Prove them wrong!",
    "Fresh cadets are being mobilised to the border, teach them the lesson of martyrdom!",
    "Enemy organised a Military Excercise in the middle of mountains. They are preparing for Attack. Make them pay for it.",
    "Enemy are busy in their yearly victory celebration event, its a perfect time for a surprise attack on the isolated unit.",
    "Enemy command center causing lots of damage, mission is to take down the entire command center, Good Luck!",
    "Enemy forces plan to attack north side village area and take control, rip down their plan and kill them. Good Luck!",
    "Enemy forces capture your man; rescue him before they cross the border and vanish.",
]

DESCRIPTIONS_ZH = [
    "敌营北侧的哨所必须肃清，为突破防线扫清道路。祝你好运！",
    "敌军第498旅的车队正经过你的防区。在它消失之前开火，尽可能多地消灭敌人。",
    "敌军占领了边境附近的一个村庄，宣称已经控制了这里。证明他们错了！",
    "一批新兵正被调往边境，给他们上一堂牺牲的课！",
    "敌军在群山之中举行军事演习，正准备发动进攻。让他们付出代价。",
    "敌军正忙着庆祝一年一度的胜利日，正是突袭这支孤立部队的好时机。",
    "敌军指挥中心造成了大量破坏，任务是摧毁整个指挥中心。祝你好运！",
    "敌军计划进攻北面的村庄并夺取控制权，粉碎他们的计划，消灭他们。祝你好运！",
    "敌军抓走了我们的人；在他们越过边境消失之前把他救出来。",
]

TILE_W, TILE_H = 150, 104
GRID_X = [-386, -222, -58]
GRID_Y = [150, 26, -98]


def tile(n):
    x, y = GRID_X[(n - 1) % 3], GRID_Y[(n - 1) // 3]
    name = "Mission%dButton" % n
    return obj(name, [rect((0.5, 0.5), (x, y), (TILE_W, TILE_H)), image("#ffffff", "mission_picture:%d" % n),
                      {"type": "Button", "fields": {"onClick": calls((SEL, "level%dSelect" % n),
                                                                     (SEL, "MissionSelectorChange"))}}], [
        obj("Selector%d" % n, [rect((0.5, 0.5), (0, 0), (TILE_W + 16, TILE_H + 16)), image("#ffffff", "selection_frame", raycast=False)],
            active=False),
        obj("Mission%dButtonShade" % n, [rect((0, 0), (0, 0), (0, 34), anchor_max=(1, 0), pivot=(0.5, 0)),
                                         image("#000000a0", raycast=False)]),
        obj("Mission%dButtonLabel" % n, [rect((0, 0), (0, 0), (0, 34), anchor_max=(1, 0), pivot=(0.5, 0)),
                                         text_c("MISSION %d" % n, 20, INK), loc("MISSION %d" % n, "任务 %d" % n)]),
        obj("Mission%dLock" % n, [stretch(), image("#000000a0", raycast=False)],
            [obj("Mission%dLockIcon" % n, [rect((0.5, 0.5), (0, 12), (56, 56)), image("#ffffff", "icon_lock", raycast=False)])],
            active=(n != 1)),
        obj("Mission%dCleared" % n, [rect((1, 1), (-18, -18), (40, 40)), image("#ffffff", "icon_cleared", raycast=False)],
            active=False),
    ])


def detail():
    return panel("DetailPanel", (440, 540), [
        obj("MissionLargeGO", [rect((0.5, 0.5), (0, 138), (400, 225)), image("#ffffff", "mission_picture:1")]),
        icon_button("MagnifierButton", "icon_magnifier", None, calls(("Magnifier", "MagnifierClicked")), (168, 66), 64),
        obj("MissionNo", [rect((0.5, 0.5), (-170, 222), (1, 1)), image("#ffffff00", raycast=False)]),
        label("MissionTitleText", "MISSION 1", (0, -8), (400, 44), 32, GOLD),
    ], pos=(250, -10))


def loading():
    return [
        obj("LoadingGOFull", [stretch(), image("#606058", "mission_picture:1", raycast=True)], active=False),
        obj("loadingTexture", [stretch()], [
            obj("LoadingShade", [stretch(), image("#000000a0")]),
            label("LoadingTitle", "LOADING MISSION", (0, 60), (700, 60), 40, INK, zh="任务加载中"),
            obj("LoadingBarBG", [rect((0.5, 0.5), (0, 0), (600, 28)), image("#ffffff30")],
                [obj("LoadingBar", [rect((0, 0.5), (0, 0), (600, 28), pivot=(0, 0.5)), image("#d0b040")])]),
            label("Loadingtext", "0%", (0, -50), (300, 40), 28, INK),
        ], active=False),
    ]


def magnifier():
    m = C + "/MagnifierLayer"
    return obj("MagnifierLayer", [stretch()], [
        obj("blurSheetGO", [stretch(), image("#000000d0")], active=False),
        obj("magnifierBackupPlane", [rect((0.5, 0.5), (0, 0), (916, 526)), image("#ffffff", "panel")], active=False),
        obj("MagnifierScreen", [rect((0.5, 0.5), (0, 0), (880, 495)), image("#ffffff", "mission_picture:1")], active=False),
        button("fakeCross", "X", calls(("Magnifier", "MagnifierCrossClicked")), (420, 230), (84, 84), 40, active=False),
    ])


def scene():
    fields = {
        "selectorsOfLevels": [MAJOR + "/Mission%dButton/Selector%d" % (n, n) for n in range(1, 10)],
        "lockedOverlays": [MAJOR + "/Mission%dButton/Mission%dLock" % (n, n) for n in range(1, 10)],
        "clearedMarks": [MAJOR + "/Mission%dButton/Mission%dCleared" % (n, n) for n in range(1, 10)],
        "missionsLargeSprites": ["mission_picture:%d" % n for n in range(1, 10)],
        "MissionDescriptions": DESCRIPTIONS,
        "MissionChineseDescriptions": DESCRIPTIONS_ZH,
        "MissionLargeGO": DETAIL + "/MissionLargeGO",
        "MissionNo": DETAIL + "/MissionNo",
        "MissionTitleText": DETAIL + "/MissionTitleText",
        "MissionDescText": C + "/DetailDesc",
        "StartButton": C + "/StartButton",
        "StartLockedText": C + "/StartLockedText",
        "LoadingGOFull": C + "/LoadingGOFull",
        "loadingTexture": C + "/loadingTexture",
        "Loadingtext": C + "/loadingTexture/Loadingtext",
        "LoadingBar": C + "/loadingTexture/LoadingBarBG/LoadingBar",
        "MajorGO": MAJOR,
        "BGMusicGO": "BGMusicGO",
        "buttonClick": "click",
    }
    M = C + "/MagnifierLayer"
    magnifier_fields = {"LevelImage": DETAIL + "/MissionLargeGO", "MagnifierScreen": M + "/MagnifierScreen",
                        "magnifierBackupPlane": M + "/magnifierBackupPlane", "fakeCross": M + "/fakeCross",
                        "blurSheetGO": M + "/blurSheetGO"}
    canvas = obj(C, [{"type": "Canvas", "fields": {"sortingOrder": 0, "matchWidthOrHeight": 1}}, stretch()], [
        obj("Backdrop", [stretch(), image("#16201a")]),
        label("SelectionTitle", "SELECT MISSION", (0, -56), (700, 70), 48, INK, anchor=(0.5, 1), zh="选择任务"),
        obj("MajorGO", [stretch()], [tile(n) for n in range(1, 10)] + [detail()]),
        label("DetailDesc", DESCRIPTIONS[0], (250, -100), (400, 96), 21, INK, wrap=True),
        button("StartButton", "START", calls((SEL, "PlayMission")), (250, -222), (260, 76), 34, zh="开始任务"),
        label("StartLockedText", "Clear the mission before it to unlock it", (250, -163), (420, 34), 20, GOLD,
              zh="完成上一个任务即可解锁",
              active=False),
        icon_button("BackButton", "icon_back", None, calls((SEL, "BackClicked")), (64, -64), 84, anchor=(0, 1)),
        # The same missions on the map, with their briefings.
        button("MapButton", "MAP", calls((SEL, "LoadLevel", "MissionMap")), (-110, -64), (180, 76), 30, anchor=(1, 1),
               zh="地图"),
        magnifier(),
        # Points at the missions until the first one is chosen; pulses so the eye finds it.
        obj("HelpHand", [rect((0.5, 0.5), (-290, 132), (96, 96)), image("#ffffff", "hand_point", raycast=False),
                         {"type": "ButtonsAlphaFader", "fields": {"minAlphaValue": 0.35, "maxAlphaValue": 1, "Speed": 1.5}}],
            active=False),
    ] + loading())
    return {"name": "MissionSelection", "objects": [
        obj(SEL, [{"type": "NewMissionSelection", "fields": fields},
                  {"type": "AudioSource", "fields": {"loop": False, "volume": 1}}]),
        obj("Magnifier", [{"type": "MagnifierController", "fields": magnifier_fields}]),
        obj("MissionHelp", [{"type": "MissionSelectionHelp", "fields": {"HelpHand": C + "/HelpHand"}}]),
        obj("BGMusicGO", [{"type": "AudioSource", "fields": {"clip": "music_menu", "loop": True, "volume": 0.5}}],
            active=False),
        obj("AdCall", [{"type": "AddADManager"}]),
        canvas,
    ]}


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    write(os.path.join(root, "content", "scenes", "MissionSelection.json"), scene())
