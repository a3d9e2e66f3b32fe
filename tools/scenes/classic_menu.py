#!/usr/bin/env python3
"""Generates content/scenes/ClassicMenu.json, the older canvas menu (`menu`), reached from the main
menu's about panel.

Run from the repository root: python3 tools/scenes/classic_menu.py

PLAY goes straight to the mission screen and STORE to the store; the gear folds out the settings
strip (sound, music, more games, share, about, no ads); Escape asks before quitting. The first
showing in a run holds the loading picture for five seconds.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from ui import (DIM, GOLD, INK, button, calls, icon_button, image, label, obj, panel, rect,  # noqa: E402
                stretch, write)

M = "Menu"
C = "ClassicCanvas"
N = C + "/NormalCanvas"
STRIP = N + "/Strip"


def switch(method, on_name, off_name, on_icon, off_icon, y):
    """A strip switch: its on and off looks are each the button, shown only while the strip is open."""
    return [icon_button(on_name, on_icon, None, calls((M, method)), (0, y), 84, active=False),
            icon_button(off_name, off_icon, None, calls((M, method)), (0, y), 84, active=False)]


def normal_canvas():
    # Above the gear, within the 720 reference pixels of height (a tablet sees no more).
    strip = obj("Strip", [rect((0, 0), (86, 150), (120, 560), pivot=(0.5, 0))], [
        obj("swipeGO", [stretch(), image("#00000090", "panel")], active=False),
        *switch("ToggleSound", "SoundOnGO", "SoundOffGO", "icon_sound_on", "icon_sound_off", 230),
        *switch("ToggleMusic", "MusicOnGO", "MusicOffGO", "icon_music_on", "icon_music_off", 138),
        icon_button("moreAppsGO", "icon_more", None, calls((M, "MoreAppsClicked")), (0, 46), 84, active=False),
        icon_button("shareGO", "icon_share", None, calls((M, "ShareClicked")), (0, -46), 84, active=False),
        icon_button("InfoGO", "icon_info", None, calls((M, "InfoClicked")), (0, -138), 84, active=False),
        # The remove-ads purchase lives in the main menu: this entry takes the player there.
        button("adsGO", "NO ADS", calls((M, "RemoveAdClicked"), (M, "LoadLevel", "MainMenu_New_backup")), (0, -232),
               (110, 64), 20, active=False, zh="去广告"),
    ])
    return obj("NormalCanvas", [stretch()], [
        label("ClassicTitle", "SNIPER", (0, -110), (800, 110), 84, INK, anchor=(0.5, 1), zh="狙击手"),
        label("ClassicSubtitle", "CLASSIC MENU", (0, -180), (800, 40), 28, GOLD, anchor=(0.5, 1), zh="经典菜单"),
        button("ClassicPlayButton", "PLAY", calls((M, "PlayClicked")), (0, 20), (400, 110), 48, zh="开始游戏"),
        button("ClassicStoreButton", "STORE", calls((M, "StoreBtnClicked")), (0, -120), (300, 84), 34, zh="商店"),
        button("ClassicMainMenuButton", "MAIN MENU", calls((M, "LoadLevel", "MainMenu_New_backup")), (-150, 64),
               (260, 76), 26, anchor=(1, 0), zh="主菜单"),
        icon_button("ClassicSettingsButton", "icon_settings", None, calls((M, "settingsClicked")), (86, 86), 96,
                    anchor=(0, 0)),
        strip,
    ], active=False)


def scene():
    fields = {
        "NormalCanvas": N, "loadingTex": C + "/loadingTex", "exitDialogueCanvas": C + "/exitDialogueCanvas",
        "informationCanvas": C + "/informationCanvas",
        "SoundOnGO": STRIP + "/SoundOnGO", "SoundOffGO": STRIP + "/SoundOffGO",
        "MusicOnGO": STRIP + "/MusicOnGO", "MusicOffGO": STRIP + "/MusicOffGO",
        "BGMusicGO": "BGMusicGO", "buttonClick": "click",
        "swipeGO": STRIP + "/swipeGO", "moreAppsGO": STRIP + "/moreAppsGO", "shareGO": STRIP + "/shareGO",
        "InfoGO": STRIP + "/InfoGO", "adsGO": STRIP + "/adsGO",
    }
    canvas = obj(C, [{"type": "Canvas", "fields": {"sortingOrder": 0, "matchWidthOrHeight": 1}}, stretch()], [
        obj("Backdrop", [stretch(), image("#a0a090", "mission_picture:2", raycast=False)]),
        obj("BackdropShade", [stretch(), image("#0c120ea0", raycast=False)]),
        normal_canvas(),
        panel("exitDialogueCanvas", (720, 360), [
            label("ClassicExitTitle", "Do you really want to quit?", (0, 90), (640, 60), 36, INK, zh="确定要退出游戏吗？"),
            button("ClassicYesQuit", "YES", calls((M, "YesQuit")), (-150, -60), (240, 88), 34, zh="退出"),
            button("ClassicNoQuit", "NO", calls((M, "NoQuit")), (150, -60), (240, 88), 34, zh="继续玩"),
        ], active=False),
        panel("informationCanvas", (760, 460), [
            label("ClassicInfoTitle", "ABOUT", (0, 176), (600, 60), 44, INK, zh="关于"),
            label("ClassicInfoText", "Nine missions behind the scope. Clear each one to open the next; "
                  "coins from every kill buy rifles, armour, kits and bullets in the store.",
                  (0, 30), (660, 200), 26, INK, wrap=True,
                  zh="九个狙击任务。完成一个任务即可解锁下一个；每次击杀获得的金币可在商店购买步枪、护甲、医疗包和子弹。"),
            button("ClassicInfoBack", "BACK", calls((M, "InfoBackPressed")), (0, -160), (260, 84), 30, zh="返回"),
        ], active=False),
        obj("loadingTex", [stretch(), image("#000000")], [
            obj("LoadingPicture", [rect((0.5, 0.5), (0, 40), (640, 360)), image("#ffffff", "mission_picture:5")]),
            label("ClassicLoading", "LOADING...", (0, -200), (600, 60), 40, INK, zh="加载中……"),
        ]),
    ])
    return {"name": "ClassicMenu", "objects": [
        obj(M, [{"type": "menu", "fields": fields}, {"type": "AudioSource", "fields": {"loop": False, "volume": 1}}]),
        obj("SceneReset", [{"type": "OnStartInitializations"}]),
        obj("BGMusicGO", [{"type": "AudioSource", "fields": {"clip": "music_menu", "loop": True, "volume": 0.5}}],
            active=False),
        canvas,
    ]}


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    write(os.path.join(root, "content", "scenes", "ClassicMenu.json"), scene())
