#!/usr/bin/env python3
"""Generates content/scenes/MainMenu_New_backup.json, the main menu.

Run from the repository root: python3 tools/scenes/main_menu.py

The whole layout of the main panel is the table MAIN_PANEL below: one line per control, so adding
a control (the jet mode's button goes in the free slot under PLAY) is a one-line change.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from controls_dialog import controls_dialog  # noqa: E402
from ui import (DIM, GOLD, INK, button, calls, icon_button, image, label, loading_screen, obj, panel, rect,  # noqa: E402
                stretch, text_c, texts, write)

MC = "MenuController"
C = "MenuCanvas"
MAIN = C + "/mainMenuPanel"

# Main panel: (kind, name, caption, method, x, y). Icons sit in one row near the bottom; the
# slot at y = -140 under PLAY is kept free for the jet mode's button (300 x 84).
MAIN_PANEL = [
    ("play", "PlayButton", ("PLAY", "开始游戏"), "PlayClicked", 0, 10),
    ("icon", "SettingsButton", ("SETTINGS", "设置"), "settingsClicked", -350, -250),
    ("icon", "RateButton", ("RATE", "评分"), "RateClicked", -210, -250),
    ("icon", "MoreGamesButton", ("MORE GAMES", "更多游戏"), "MoreAppsClicked", -70, -250),
    ("icon", "ShareButton", ("SHARE", "分享"), "ShareClicked", 70, -250),
    ("icon", "PrivacyButton", ("PRIVACY", "隐私"), "PrivacyClicked", 210, -250),
    ("icon", "ExitButton", ("EXIT", "退出"), "ExitDialogueShow", 350, -250),
]
ICONS = {"SettingsButton": "icon_settings", "RateButton": "icon_star", "MoreGamesButton": "icon_more",
         "ShareButton": "icon_share", "PrivacyButton": "icon_privacy", "ExitButton": "icon_exit"}

# The four other titles, on the main panel's right edge and in the exit dialog.
PROMOS = [("COMMANDO", "突击队"), ("ARMY RUN", "军团奔袭"), ("TANK WAR", "坦克大战"), ("HELI ATTACK", "直升机突击")]


def main_panel():
    kids = [label("GameTitle", "SNIPER", (0, -100), (1000, 110), 84, INK, anchor=(0.5, 1), zh="狙击手"),
            label("Subtitle", "ONE SHOT. ONE MISSION.", (0, -172), (1000, 40), 28, GOLD, anchor=(0.5, 1),
                  zh="一枪一个任务")]
    for kind, name, (caption, zh), method, x, y in MAIN_PANEL:
        if kind == "play":
            play = button(name, caption, calls((MC, method)), (x, y), (400, 110), 48, zh=zh)
            play["components"].append({"type": "PlayBtnCustomAnim"})  # a gentle beat that invites the tap
            kids.append(play)
        else:
            kids.append(icon_button(name, ICONS[name], caption, calls((MC, method)), (x, y), 92, zh=zh))
    promo = [label("PromoTitle", "MORE GAMES", (0, 170), (200, 30), 20, GOLD, zh="更多游戏")]
    for i, (title, zh) in enumerate(PROMOS):
        promo.append(button("MainPromo%d" % (i + 1), title, calls((MC, "MainPromo%d" % (i + 1))),
                            (0, 110 - i * 76), (180, 64), 20, sprite="panel", zh=zh))
    kids.append(obj("PromoStrip", [rect((1, 0.5), (-110, 40), (200, 380))], promo))
    # The remove-ads entry, top left, away from the title; hidden once the ads are bought away.
    kids.append(button("RemoveAdsButton", "NO ADS", calls((MC, "RemoveAdClicked"), (MC, "RemoveAdConfirmation")),
                       (130, -60), (220, 72), 28, anchor=(0, 1), zh="去除广告"))
    # Into the jet mode, in the slot kept for it under PLAY.
    kids.append(button("JetModeButton", "JET COMBAT", calls((MC, "LoadLevel", "JetSplash")), (0, -140), (300, 84), 32,
                       zh="战机空战"))
    return obj("mainMenuPanel", [stretch()], kids)


def switch_button(name, method, on_name, off_name, on_icon, off_icon, on_text, off_text, x):
    return obj(name, [rect((0.5, 0.5), (x, 80), (150, 150)), image("#ffffff00"),
                      {"type": "Button", "fields": {"onClick": calls((MC, method))}}],
               [obj(on_name, [rect((0.5, 0.5), (0, 10), (120, 120)), image("#ffffff", on_icon)],
                    [obj(on_name + "Label", [rect((0.5, 0), (0, -24), (220, 36))] + texts(on_text[0], on_text[1], 24, INK))]),
                obj(off_name, [rect((0.5, 0.5), (0, 10), (120, 120)), image("#ffffff", off_icon)],
                    [obj(off_name + "Label", [rect((0.5, 0), (0, -24), (220, 36))] + texts(off_text[0], off_text[1], 24, DIM))],
                    active=False)])


def setting_panel():
    return panel("settingPanel", (760, 560), [
        label("SettingsTitle", "SETTINGS", (0, 228), (600, 60), 44, INK, zh="设置"),
        switch_button("SoundButton", "ToggleSound", "SoundOnGO", "SoundOffGO", "icon_sound_on", "icon_sound_off",
                      ("SOUND ON", "音效：开"), ("SOUND OFF", "音效：关"), -250),
        switch_button("MusicButton", "ToggleMusic", "MusicOnGO", "MusicOffGO", "icon_music_on", "icon_music_off",
                      ("MUSIC ON", "音乐：开"), ("MUSIC OFF", "音乐：关"), 0),
        icon_button("ControlsButton", "icon_controls", "CONTROLS", calls((MC, "ControlsClicked")), (250, 90), 120,
                    caption_font=24, zh="操作"),
        # The language switch: the other language's name, in that language.
        button("LanguageButton", "中文", calls(("Language", "OnNextButtonClicked")), (0, -62), (260, 72), 30,
               zh="ENGLISH"),
        button("InfoButton", "ABOUT", calls((MC, "infoClicked")), (-150, -170), (260, 84), 30, zh="关于"),
        button("SettingsCloseButton", "BACK", calls((MC, "SettingsOff")), (150, -170), (260, 84), 30, zh="返回"),
    ], active=False)


def info_panel():
    return panel("infoPanel", (760, 520), [
        label("InfoTitle", "ABOUT", (0, 206), (600, 60), 44, INK, zh="关于"),
        label("InfoText", "Take position, wait for the right moment and clear each mission with as few shots "
              "as you can. Drag to aim, use the slider or the scope button to zoom, tap the red button to fire. "
              "Every kill earns coins for better rifles, armour, health kits and bullets in the store.",
              (0, 30), (660, 260), 26, INK, wrap=True,
              zh="占据阵地，等待时机，用尽量少的子弹完成每个任务。拖动屏幕瞄准，用滑条或瞄准镜按钮缩放，"
                 "点击红色按钮射击。每次击杀都能赢得金币，可在商店购买更好的步枪、护甲、医疗包和子弹。"),
        # "Version" and the build's own number beside it.
        label("InfoVersion", "Version", (-4, -112), (300, 36), 22, DIM, align="Right", pivot=(1, 0.5), zh="版本"),
        obj("InfoVersionNumber", [rect((0.5, 0.5), (4, -112), (300, 36), pivot=(0, 0.5)),
                                  text_c("", 22, DIM, align="Left"), {"type": "VersionText"}]),
        button("FpsButton", "SHOW FPS", calls((MC, "FPS_Show_Hide")), (-220, -190), (200, 76), 24, zh="显示帧率"),
        button("ClassicMenuButton", "CLASSIC MENU", calls((MC, "LoadLevel", "ClassicMenu")), (0, -190), (200, 76), 22,
               zh="经典菜单"),
        button("InfoBackButton", "BACK", calls((MC, "InfoCancelClicked")), (220, -190), (200, 76), 30, zh="返回"),
    ], active=False)


def exit_panel():
    kids = [
        label("ExitTitle", "Do you really want to quit?", (0, 200), (680, 60), 36, INK, zh="确定要退出游戏吗？"),
        button("YesQuitButton", "YES", calls((MC, "YesQuit")), (-150, 100), (240, 88), 34, zh="退出"),
        button("NoQuitButton", "NO", calls((MC, "NoQuit")), (150, 100), (240, 88), 34, zh="继续玩"),
        label("ExitPromoTitle", "You may also like", (0, -10), (500, 36), 24, GOLD, zh="你可能还喜欢"),
    ]
    for i, (title, zh) in enumerate(PROMOS):
        kids.append(button("ExitPromo%d" % (i + 1), title, calls((MC, "ExitPromo%d" % (i + 1))),
                           (-270 + i * 180, -100), (168, 90), 20, sprite="panel", zh=zh))
    return panel("ExitPanel", (800, 520), kids, active=False)


def remove_ads_dialogs():
    confirm = panel("RemoveAdsPanel", (720, 400), [
        label("RemoveAdsTitle", "REMOVE ADS", (0, 130), (600, 56), 40, INK, zh="去除广告"),
        label("RemoveAdsText", "No more ads between missions, for good. Reward videos stay for free coins.",
              (0, 30), (620, 110), 26, INK, wrap=True, zh="从此任务之间不再有广告。奖励视频仍可用来领取免费金币。"),
        button("RemoveAdsYes", "BUY", calls((MC, "Buy_RemoveAdsConfirm")), (-150, -120), (240, 84), 32, zh="购买"),
        button("RemoveAdsNo", "NO", calls((MC, "RemoveAdCancel")), (150, -120), (240, 84), 32, zh="取消"),
    ])
    no_store = panel("NoStorePanel", (720, 340), [
        label("NoStoreText", "The app store is not available on this device.", (0, 50), (620, 110), 28, INK,
              wrap=True, zh="此设备上没有可用的应用商店。"),
        button("NoStoreOk", "OK", calls((MC, "HideNoPlayservicesError")), (0, -100), (240, 84), 32, zh="确定"),
    ])
    box = panel("IAPPanel", (720, 300), [
        label("ProcessingTextGO", "Contacting the store...", (0, 0), (620, 110), 30, INK, wrap=True, zh="正在连接商店……"),
        label("InitializeFailedGO", "The purchase did not go through. Please try again later.", (0, 0), (620, 110), 28,
              INK, wrap=True, active=False, zh="购买未能完成，请稍后再试。"),
        label("PurchaseDoneGO", "Thank you! The ads are gone.", (0, 0), (620, 110), 30, GOLD, wrap=True,
              active=False, zh="谢谢！广告已去除。"),
    ])
    # Each dialog dims the menu behind it and takes every tap while it is open.
    return [obj(name, [stretch(), image("#000000a0")], [p], active=False)
            for name, p in (("removeAdConfirmationDialogue", confirm), ("NoPlayservicesErrorGO", no_store),
                            ("IAPDialog", box))]


def fps_canvas():
    """The frame-rate counter: one for the whole run, drawn over every scene while it is switched on."""
    return obj("FPSCanvas", [{"type": "Canvas", "fields": {"sortingOrder": 90, "matchWidthOrHeight": 1}}, stretch(),
                             {"type": "DontDestroy"}], [
        obj("FPS_TEXT", [rect((1, 1), (-90, -24), (160, 32)), text_c("FPS: --", 22, GOLD, align="Right"),
                         {"type": "FrameRateText"}]),
    ])


# ---- the soldier figure beside the main panel, and the picture behind it --------------------------
# The menu's camera sees 1 m as 200 reference pixels at the figure: he stands in the free space
# left of PLAY (about x = -340, feet just above the icon row), inside a 4:3 tablet's width too.

UNIFORM = [0.36, 0.38, 0.26, 1]


def part(name, mesh, pos, children=None, color=None):
    o = {"name": name, "position": list(pos)}
    if mesh:
        o["components"] = [{"type": "MeshRenderer", "fields": {"mesh": mesh, "color": color or UNIFORM}}]
    if children:
        o["children"] = children
    return o


def hero():
    hips = part("Hips", None, (0, 0.95, 0), [
        part("Torso", "soldier_torso", (0, 0, 0), [
            part("Head", "soldier_head", (0, 0.5, 0), color=[0.78, 0.62, 0.48, 1]),
            part("LeftArm", "soldier_arm", (-0.22, 0.44, 0)),
            part("RightArm", "soldier_arm", (0.22, 0.44, 0), [part("Rifle", "rifle", (0, -0.5, 0.2), color=[0.2, 0.2, 0.2, 1])]),
        ]),
        part("LeftLeg", "soldier_leg", (-0.1, 0, 0)),
        part("RightLeg", "soldier_leg", (0.1, 0, 0)),
    ])
    return {"name": "HeroGO", "position": [-1.7, 0, 0], "rotation": [0, 160, 0], "components": [
        {"type": "Animation", "fields": {"clips": ["HeroSitToStand", "HeroIdle"], "defaultClip": "HeroIdle",
                                         "playAutomatically": False}},
        {"type": "HeroAnimationHandler", "fields": {"HeroGO": "HeroGO", "HeroFromSitToStandAnim": "HeroSitToStand",
                                                    "HeroIdleAnim": "HeroIdle"}}], "children": [hips]}


def menu_set():
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0.95, -4.94], "components": [
            {"type": "Camera", "fields": {"fieldOfView": 40, "nearClip": 0.1, "farClip": 60,
                                          "background": [0.05, 0.07, 0.06, 1]}}]},
        {"name": "Sun", "rotation": [35, 20, 0], "components": [{"type": "Light"}]},
        # The backdrop picture, far enough behind the figure to fill the widest phone.
        {"name": "Backdrop", "position": [0, 0.95, 7], "rotation": [0, 0, 180], "scale": [17, 9.2, 1],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "store_card", "texture": "mission_picture:4",
                                                             "color": [0.42, 0.42, 0.38, 1], "castShadows": False}}]},
        hero(),
    ]


def scene():
    fields = {
        "buttonClick": "click",
        "mainMenuPanel": MAIN, "settingPanel": C + "/settingPanel", "infoPanel": C + "/infoPanel",
        "ExitPanel": C + "/ExitPanel",
        "SoundOnGO": C + "/settingPanel/SoundButton/SoundOnGO", "SoundOffGO": C + "/settingPanel/SoundButton/SoundOffGO",
        "MusicOnGO": C + "/settingPanel/MusicButton/MusicOnGO", "MusicOffGO": C + "/settingPanel/MusicButton/MusicOffGO",
        "BGMusicGO": "BGMusicGO",
        "FadeOutGO": C + "/FadeOutGO", "FadeInGO": C + "/FadeInGO",
        "LoadingPercentage": C + "/FadeInGO/LoadingPercentage",
        "LoadingFiller": C + "/FadeInGO/LoadingBarBG/LoadingFiller",
        "ControlsPanel": C + "/ControlsPanel",
        "removeAdConfirmationDialogue": C + "/removeAdConfirmationDialogue",
        "NoPlayservicesErrorGO": C + "/NoPlayservicesErrorGO",
        "INAPP_GO": "INAPP_GO",
        "RemoveAdsButtonGO": MAIN + "/RemoveAdsButton",
        "HeroGO": "HeroGO",
        "ShareNoticeGO": C + "/ShareNoticeGO",
    }
    box = C + "/IAPDialog/IAPPanel"
    inapp = {"IAP_InfoBox": C + "/IAPDialog", "ProcessingTextGO": box + "/ProcessingTextGO",
             "InitializeFailedGO": box + "/InitializeFailedGO", "PurchaseDoneGO": box + "/PurchaseDoneGO",
             "RemoveAdsButtonGO": MAIN + "/RemoveAdsButton"}
    canvas = obj(C, [{"type": "Canvas", "fields": {"sortingOrder": 0, "matchWidthOrHeight": 1}}, stretch()], [
        main_panel(),
        setting_panel(),
        info_panel(),
        exit_panel(),
        controls_dialog("ControlsPanel", C + "/ControlsPanel",
                        calls((C + "/ControlsPanel", "SensitivityOKAtPause"), (MC, "ControlsClosed")),
                        pause_panel=C + "/settingPanel"),
        loading_screen("FadeInGO", "#000000e0"),
    ] + remove_ads_dialogs() + [
        obj("ShareNoticeGO", [rect((0.5, 0), (0, 150), (560, 60)), image("#000000c0"),
                              {"type": "SetMeFalseUnscaledTime", "fields": {"DelayTimer": 2.5}}],
            [label("ShareNoticeText", "Ready to share: the game's link is copied", (0, 0), (540, 50), 24, INK,
                   zh="可以分享了：游戏链接已复制")], active=False),
        # The cover the menu opens under, fading to clear in the second before it is removed.
        obj("FadeOutGO", [stretch(), {"type": "FadeInOut", "fields": {"fadeOutTexture": "fade_black", "fadeSpeed": 0.8,
                                                                       "isFadeIn": True}}]),
    ])
    return {"name": "MainMenu_New_backup", "objects": menu_set() + [
        obj(MC, [{"type": "MenuController", "fields": fields},
                 {"type": "AudioSource", "fields": {"loop": False, "volume": 1}}]),
        obj("Language", [{"type": "Language"}]),
        obj("INAPP_GO", [{"type": "INAPP", "fields": inapp}], active=False),
        fps_canvas(),
        obj("BGMusicGO", [{"type": "AudioSource", "fields": {"clip": "music_menu", "loop": True, "volume": 0.5}},
                          {"type": "BGMusicLevel1n2"}], active=False),
        obj("AdCall", [{"type": "AddADManager"}, {"type": "Add30AD", "fields": {"showTime": 30}}]),
        canvas,
    ]}


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    write(os.path.join(root, "content", "scenes", "MainMenu_New_backup.json"), scene())
