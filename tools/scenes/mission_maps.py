#!/usr/bin/env python3
"""Generates the map-style mission screens beside the mission grid:

    content/scenes/MissionMap.json       the 3D mission map (MissionActivator) with the five
                                         status flags of the first missions (LevelSelectorActivator)
    content/scenes/MissionCarousel.json  the side-scrolling mission carousel (SelectionLevel)
    content/scenes/MissionBriefing.json  the briefing launcher (MissionSelection_CS), one briefing
                                         per mission, shown by "LoadLevelNow"

Run from the repository root: python3 tools/scenes/mission_maps.py

The road: the mission grid's MAP button opens the map; the map's current (yellow) place and every
open (green) place open that mission's briefing, whose PLAY starts the mission; the map's SLIDES
button opens the carousel. Back on the map and the carousel leads to the store, back on the
briefing to the map.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from mission_selection import DESCRIPTIONS, DESCRIPTIONS_ZH  # noqa: E402
from ui import (DIM, GOLD, INK, button, calls, icon_button, image, label, loading_screen, loc, obj, panel, rect,  # noqa: E402
                stretch, text_c, write)

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")

# ---- 3D objects -------------------------------------------------------------------------------------


def thing(name, components, children=None, pos=None, rot=None, scale=None, active=True):
    o = obj(name, components, children, active)
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale)
    return o


def mesh(name, color, texture=None):
    f = {"mesh": name, "color": list(color)}
    if texture:
        f["texture"] = texture
    return {"type": "MeshRenderer", "fields": f}


def camera(pos, rot, fov=60, ortho=None, extra=None):
    f = {"fieldOfView": fov, "nearClip": 0.1, "farClip": 200, "background": [0.08, 0.11, 0.09, 1]}
    if ortho:
        f["orthographic"] = True
        f["orthographicSize"] = ortho
    return thing("Main Camera", [{"type": "Camera", "fields": f}] + (extra or []), pos=pos, rot=rot) | {"tag": "MainCamera"}


def sun():
    return thing("Sun", [{"type": "Light"}], rot=(50, -30, 0))


def music():
    return obj("BGMusicGO", [{"type": "AudioSource", "fields": {"clip": "music_menu", "loop": True, "volume": 0.5}}],
               active=False)


def canvas(name, children, order=0):
    return obj(name, [{"type": "Canvas", "fields": {"sortingOrder": order, "matchWidthOrHeight": 1}}, stretch()],
               children)


# ---- the 3D mission map -----------------------------------------------------------------------------

# The nine places along a winding track, west to east; the camera hangs 5.5 m above the next
# mission's place and sees about two places either side of it.
# The track stays within 0.5 m of the middle, so the title bar above and the buttons below never
# cover a place or its picture.
PLACES = [(-9.6 + 2.4 * i, 0, 0.45 if i % 2 else -0.45) for i in range(9)]
OPEN, CLOSED, CURRENT = (0.30, 0.75, 0.32, 1), (0.45, 0.45, 0.42, 1), (1, 1, 1, 1)
MARKER = (0.085, 0.085, 0.085)


def place(n, x, z):
    """Mission n's three looks (open, closed, current); open and current ones take a tap."""
    looks = []
    for kind, color in (("Open", OPEN), ("Closed", CLOSED), ("Current", CURRENT)):
        comps = [mesh("map_marker", color)]
        if kind != "Closed":
            comps += [{"type": "BoxCollider", "fields": {"size": [12, 8, 12], "center": [0, 4, 0]}},
                      {"type": "MapPlace", "fields": {"mission": n, "map": "MissionActivator"}}]
        looks.append(thing("Place%d%s" % (n, kind), comps, pos=(x, 0, z), scale=MARKER, active=(kind == "Closed")))
    # The mission's picture lies beside its place, so the map reads without labels.
    looks.append(thing("Place%dPicture" % n, [mesh("store_card", (1, 1, 1, 1), "mission_picture:%d" % n)],
                       pos=(x, 0.02, z - 1.3), rot=(90, 180, 0), scale=(0.8, 0.8, 1)))
    return looks


def ground():
    out = [thing("MapGround", [mesh("store_card", (0.55, 0.48, 0.33, 1))], pos=(0, -0.02, 0), rot=(90, 0, 0),
                 scale=(22, 11, 1))]
    # A few buildings and trees at map scale, between the places.
    props = [("building", (-8.4, 0, 1.9)), ("tree", (-6.1, 0, -2.1)), ("building_tall", (-3.5, 0, 2.4)),
             ("tree", (-1.1, 0, -2.2)), ("building", (1.4, 0, 2.2)), ("tree", (3.7, 0, -2.0)),
             ("building", (6.2, 0, 2.3)), ("tree", (8.5, 0, -2.1)), ("tree", (10.4, 0, 1.8))]
    for i, (m, p) in enumerate(props):
        out.append(thing("MapProp%d" % (i + 1), [mesh(m, (0.78, 0.74, 0.64, 1))], pos=p, scale=(0.09, 0.09, 0.09)))
    return out


STATUS_LOOKS = [("currentPlane", (1, 0.85, 0.2, 1)), ("lockedPlane", (0.35, 0.35, 0.35, 1)),
                ("UnlockedPlane", (0.3, 0.8, 0.35, 1))]


def status_flag(n, x, z):
    """The flag of missions 1 to 5: current, locked or cleared, from the saved status."""
    # Seen from above: a small square tile beside the place, in the status colour.
    kids = [thing("%s%d" % (look, n), [mesh("crate", color)], pos=(0, 0.01, 0), scale=(0.3, 0.02, 0.3),
                  active=False) for look, color in STATUS_LOOKS]
    f = {look: "Level%d/%s%d" % (n, look, n) for look, _ in STATUS_LOOKS}
    f["rotator"] = "StatusRing"
    return thing("Level%d" % n, [{"type": "LevelSelectorActivator", "fields": f}], kids, pos=(x + 0.75, 0, z + 0.45))


def map_scene():
    places, fields = [], {"openPlaces": [], "closedPlaces": [], "currentPlaces": []}
    for i, (x, _, z) in enumerate(PLACES):
        n = i + 1
        places += place(n, x, z)
        fields["openPlaces"].append("Place%dOpen" % n)
        fields["closedPlaces"].append("Place%dClosed" % n)
        fields["currentPlaces"].append("Place%dCurrent" % n)
    fields.update({"currentOpenMission": 8, "blinkerGO": "Blinker", "BGmusicGO": "BGMusicGO",
                   "BackButtonGO": "MapCanvas/BackButton", "LoadingTextGO": "MapCanvas/LoadingTextGO",
                   "LoadingPercentage": "MapCanvas/LoadingTextGO/LoadingPercentage",
                   "LoadingFiller": "MapCanvas/LoadingTextGO/LoadingBarBG/LoadingFiller"})
    flags = [status_flag(i + 1, PLACES[i][0], PLACES[i][2]) for i in range(5)]
    ui = canvas("MapCanvas", [
        obj("TitleShade", [rect((0, 1), (0, 0), (0, 120), anchor_max=(1, 1), pivot=(0.5, 1)), image("#00000090", raycast=False)]),
        label("MapTitle", "MISSION MAP", (0, -40), (600, 56), 42, INK, anchor=(0.5, 1), zh="任务地图"),
        label("MapHint", "Tap the yellow marker for the next mission, a green one to play it again",
              (0, -90), (900, 32), 22, GOLD, anchor=(0.5, 1), zh="点击黄色标记进入下一个任务，点击绿色标记重玩"),
        icon_button("BackButton", "icon_back", None, calls(("MissionActivator", "BackClicked")), (64, -64), 84,
                    anchor=(0, 1)),
        button("SlidesButton", "SLIDES", calls(("MissionActivator", "LoadLevel", "MissionCarousel")), (-120, 64),
               (200, 72), 28, anchor=(1, 0), zh="幻灯片"),
        button("GridButton", "LIST", calls(("MissionActivator", "LoadLevel", "MissionSelection")), (120, 64),
               (200, 72), 28, anchor=(0, 0), zh="列表"),
        loading_screen("LoadingTextGO", "#000000c0"),
    ])
    objects = [
        camera((PLACES[0][0], 5.5, PLACES[0][2]), (90, 0, 0)),
        sun(),
        obj("MissionActivator", [{"type": "MissionActivator", "fields": fields},
                                 {"type": "AudioSource", "fields": {"loop": False, "volume": 1}}]),
        obj("SceneReset", [{"type": "OnStartInitializations"}]),
        *ground(),
        *places,
        thing("Blinker", [mesh("map_marker", (1, 0.95, 0.4, 1))], pos=(0, 0, 0), scale=(0.14, 0.01, 0.14)),
        thing("StatusRing", [mesh("map_marker", (1, 0.85, 0.2, 1))], pos=(0, 0, 0), scale=(0.05, 0.005, 0.05)),
        *flags,
        music(),
        obj("AdCall", [{"type": "AddADManager"}]),
        ui,
    ]
    return {"name": "MissionMap", "objects": objects}


# ---- the carousel -------------------------------------------------------------------------------------

SPACING = 16  # the carousel's step from one picture to the next


def carousel_scene():
    pictures = []
    for k in range(1, 10):
        x = SPACING * (k - 1)
        pictures.append(thing("image%d" % k, [mesh("store_card", (1, 1, 1, 1), "mission_picture:%d" % k)], [
            # The first child is the lock: a dark veil with the padlock, hidden once the mission is open.
            thing("Lock%d" % k, [mesh("store_card", (0.05, 0.05, 0.05, 1))], [
                thing("LockIcon%d" % k, [mesh("store_card", (1, 1, 1, 1), "icon_lock")], pos=(0, 0, -0.02),
                      scale=(0.18, 0.24, 1)),
            ], pos=(0, 0, -0.02), active=(k != 1)),
        ], pos=(x, 0.535, 8.82), rot=(0, 0, 180), scale=(5.2, 3.9, 1)))
    f = {"image%d" % k: "image%d" % k for k in range(1, 10)}
    f.update({"TextObj": "CarouselCanvas/DescriptionText", "TextMisObj": "CarouselCanvas/TitleText",
              "LoadingTexture": "CarouselCanvas/LoadingTexture", "LoadingGOFull": "CarouselCanvas/LoadingGOFull",
              "Loadingtext": "CarouselCanvas/LoadingTexture/Loadingtext",
              "LoadingBar": "CarouselCanvas/LoadingTexture/LoadingBarBG/LoadingBar", "BGMusicGO": "BGMusicGO",
              "buttonClick": "click", "mainCanvasText1": "CarouselCanvas/TitleText",
              "mainCanvasText2": "CarouselCanvas/DescriptionText", "major": "CarouselCanvas/Header"})
    ui = canvas("CarouselCanvas", [
        obj("Header", [rect((0, 1), (0, 0), (0, 90), anchor_max=(1, 1), pivot=(0.5, 1)), image("#00000090", raycast=False)], [
            label("CarouselTitle", "MISSIONS", (0, -45), (500, 56), 40, INK, anchor=(0.5, 1), zh="任务"),
        ]),
        obj("FooterShade", [rect((0, 0), (0, 0), (0, 150), anchor_max=(1, 0), pivot=(0.5, 0)), image("#000000a0", raycast=False)]),
        # Left of the START button the carousel draws at the bottom right, on a tablet too.
        label("TitleText", "Mission 1 :", (-80, 118), (700, 44), 32, GOLD, anchor=(0.5, 0)),
        label("DescriptionText", "", (-80, 50), (720, 84), 20, INK, anchor=(0.5, 0), wrap=True),
        obj("LoadingGOFull", [stretch(), image("#000000e0")], active=False),
        obj("LoadingTexture", [stretch()], [
            label("LoadingTitle", "LOADING MISSION", (0, 60), (700, 60), 40, INK, zh="任务加载中"),
            obj("LoadingBarBG", [rect((0.5, 0.5), (0, 0), (600, 28)), image("#ffffff30")],
                [obj("LoadingBar", [rect((0, 0.5), (0, 0), (600, 28), pivot=(0, 0.5)), image("#d0b040")])]),
            label("Loadingtext", "0%", (0, -50), (300, 40), 28, INK),
        ], active=False),
    ])
    cam = camera((0, 0, 0), (0, 0, 0), ortho=4, extra=[
        {"type": "SelectionLevel", "fields": f}, {"type": "AudioSource", "fields": {"loop": False, "volume": 1}}])
    return {"name": "MissionCarousel", "objects": [
        cam, sun(), obj("SceneReset", [{"type": "OnStartInitializations"}]), *pictures, music(), ui]}


# ---- the briefing launcher ------------------------------------------------------------------------------

TIPS = [("Wait for a soldier to stand still before you fire.", "等敌人站定再开枪。"),
        ("A head shot kills at once and pays more coins.", "爆头一击毙命，奖励更多金币。"),
        ("The first shot alerts the whole camp: choose it well.", "第一枪会惊动整个营地，慎重选择目标。")]


def briefing(n):
    g = "BriefingCanvas/Briefings/Briefing%d" % n
    fields = {"message": DESCRIPTIONS[n - 1], "chineseMessage": DESCRIPTIONS_ZH[n - 1], "letterPause": 0.02,
              "AllText": g + "/BriefingText", "LevelSelected": n,
              "LoadingTexture": "BriefingCanvas/LoadingTexture", "loadingBarGO": "BriefingCanvas/LoadingTexture/LoadingBarBG",
              "foji": g + "/Soldier", "glowBehindPlayBtn": g + "/PlayGlow",
              "loadingDailougeAsync": "BriefingCanvas/LoadingTexture/Tips",
              "loadingAsyncText1": "BriefingCanvas/LoadingTexture/Tips/Tip1",
              "loadingAsyncText2": "BriefingCanvas/LoadingTexture/Tips/Tip2",
              "loadingAsyncText3": "BriefingCanvas/LoadingTexture/Tips/Tip3",
              "Loadingtext": "BriefingCanvas/LoadingTexture/Loadingtext",
              "LoadingBar": "BriefingCanvas/LoadingTexture/LoadingBarBG/LoadingBar"}
    return obj("Briefing%d" % n, [stretch()], [
        obj("Picture", [rect((0.5, 0.5), (-230, 40), (440, 248)), image("#ffffff", "mission_picture:%d" % n)]),
        obj("Soldier", [rect((0.5, 0.5), (-230, 40), (440, 248)), image("#00000040", raycast=False)]),
        label("BriefingTitle", "MISSION %d" % n, (230, 140), (420, 50), 36, GOLD, zh="任务 %d" % n),
        label("BriefingText", DESCRIPTIONS[n - 1], (230, 30), (420, 170), 24, INK, wrap=True, align="Left",
              valign="Upper", zh=DESCRIPTIONS_ZH[n - 1]),
        obj("PlayGlow", [rect((0.5, 0.5), (230, -150), (316, 122)), image("#f0d060", "button", raycast=False),
                         {"type": "ButtonsAlphaFader", "fields": {"minAlphaValue": 0.2, "maxAlphaValue": 0.7, "Speed": 1.2}}]),
        obj("PlayButton", [rect((0.5, 0.5), (230, -150), (280, 88)), image("#ffffff", "button"),
                           {"type": "Button", "fields": {"onClick": calls((g + "/PlayButton", "PlayClicked"))}},
                           {"type": "MissionSelection_CS", "fields": fields},
                           {"type": "AudioSource", "fields": {"loop": False, "volume": 1}}],
            [obj("PlayButtonLabel", [stretch()] + [text_c("PLAY", 38), loc("PLAY", "开始")])]),
        # Back to the map, through the launcher's own load, so it does nothing once PLAY is loading.
        icon_button("BackButton", "icon_back", None, calls((g + "/PlayButton", "LoadLevel", "MissionMap")),
                    (64, -64), 84, anchor=(0, 1)),
    ], active=False)


def briefing_scene():
    tips = [label("Tip%d" % (i + 1), en, (0, -110), (900, 40), 24, GOLD, zh=zh, active=False)
            for i, (en, zh) in enumerate(TIPS)]
    groups = [briefing(n) for n in range(1, 10)]
    ui = canvas("BriefingCanvas", [
        obj("Backdrop", [stretch(), image("#16201a")]),
        label("ScreenTitle", "BRIEFING", (0, -56), (700, 70), 48, INK, anchor=(0.5, 1), zh="任务简报"),
        obj("Briefings", [stretch()], groups),
        obj("LoadingTexture", [stretch(), image("#000000e0")], [
            label("LoadingTitle", "LOADING MISSION", (0, 60), (700, 60), 40, INK, zh="任务加载中"),
            obj("LoadingBarBG", [rect((0.5, 0.5), (0, 0), (600, 28)), image("#ffffff30")],
                [obj("LoadingBar", [rect((0, 0.5), (0, 0), (600, 28), pivot=(0, 0.5)),
                                    {"type": "Image", "fields": {"color": "#d0b040", "fillAmount": 0, "fillMethod": 0}}])],
                active=False),
            label("Loadingtext", "0%", (0, -50), (300, 40), 28, INK),
            obj("Tips", [stretch()], tips, active=False),
        ], active=False),
    ])
    return {"name": "MissionBriefing", "objects": [
        obj("BriefingLoader", [{"type": "Tarnwick_LevelLoader", "fields": {
            "Levels": ["BriefingCanvas/Briefings/Briefing%d" % n for n in range(1, 10)]}}]),
        obj("SceneReset", [{"type": "OnStartInitializations"}]),
        ui,
    ]}


if __name__ == "__main__":
    scenes = os.path.join(ROOT, "content", "scenes")
    write(os.path.join(scenes, "MissionMap.json"), map_scene())
    write(os.path.join(scenes, "MissionCarousel.json"), carousel_scene())
    write(os.path.join(scenes, "MissionBriefing.json"), briefing_scene())
