#!/usr/bin/env python3
"""Builds the jet mode's scenes and templates (content/scenes, content/templates).

Run from the repository root: python3 tools/scenes/jet_scenes.py
Every number a jet mission plays by is here: enemies, their boxes, hit points, weapons, fuel.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
SCENES = os.path.join(ROOT, "content", "scenes")
TEMPLATES = os.path.join(ROOT, "content", "templates")
JET_COUNT = 11
# The jet store's loader scene "store" lives in a file of its own name (the sniper store is "Store").
STORE_LOADER_FILE = "JetStoreEntry"

# ---- object helpers ---------------------------------------------------------------------------


def obj(name, *components, children=None, pos=None, rot=None, scale=None, tag=None, active=None, layer=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale)
    comps = [c for c in components if c]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = [c for c in children if c]
    return o


def comp(type_, **fields):
    c = {"type": type_}
    fields = {k: v for k, v in fields.items() if v is not None}
    if fields:
        c["fields"] = fields
    return c


def mesh(name, color=None):
    f = {"mesh": name}
    if color:
        f["color"] = color
    return comp("MeshRenderer", **f)


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], anchoredPosition=[0, 0],
                    sizeDelta=[0, 0])
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


CHINESE_FONT = "WenQuanYi Micro Hei"
# The Chinese pair of every fixed text of the jet screens. Texts the code writes (counts, prices,
# altitude, speed, the briefings) have none: the briefings stay English.
CHINESE = {
    "AIR STRIKE": "空中打击",
    "JET COMBAT": "战机空战",
    "PLAY": "开始",
    "SETTINGS": "设置",
    "SNIPER MISSIONS": "狙击任务",
    "QUIT": "退出",
    "Keys: arrows steer · E / Q throttle · Space gun · G missile · F rocket · Esc pause":
        "按键：方向键操纵 · E / Q 油门 · 空格 机炮 · G 导弹 · F 火箭 · Esc 暂停",
    "SOUND": "音效",
    "MUSIC": "音乐",
    "BACK": "返回",
    "Quit the game?": "退出游戏？",
    "YES": "是",
    "NO": "否",
    "LOADING...": "加载中……",
    "COINS": "金币",
    "JETS": "战机",
    "GUIDED": "制导",
    "MISSILES": "导弹",
    "< MENU": "< 菜单",
    "CHOOSE YOUR JET": "选择战机",
    "GUIDED MISSILES": "制导导弹",
    "MISSILE PACKS": "导弹包",
    "COIN PACKS": "金币包",
    "Coin packs are sold in the sniper store": "金币包在狙击商店出售",
    "NEXT >": "下一个 >",
    "< PREV": "< 上一个",
    "PRICE": "价格",
    "BUY": "购买",
    "SELECT": "选择",
    "EQUIPPED": "已装备",
    "PURCHASED!": "已购买！",
    "+ GUIDED MISSILES": "+ 制导导弹",
    "+ MISSILES": "+ 导弹",
    "FLY >": "起飞 >",
    "Not enough coins": "金币不足",
    "CANCEL": "取消",
    "GET COINS": "获取金币",
    "CHOOSE A MISSION": "选择任务",
    "< STORE": "< 商店",
    "LOCKED": "未解锁",
    "CLOSE": "关闭",
    "MISSION BRIEFING": "任务简报",
    "CLOSE CANOPY & FLY": "关闭座舱盖并起飞",
    "FUEL": "燃油",
    "GUN": "机炮",
    "MISSILE": "导弹",
    "ROCKET": "火箭",
    "VIEW": "视角",
    "BOOST": "加速",
    "THROTTLE": "油门",
    "BRAKE": "刹车",
    "OUT OF FUEL": "燃油耗尽",
    "Hold your device the way you want to fly, then tap FLY": "按你想飞行的姿势握住设备，然后点击“起飞”",
    "FLY": "起飞",
    "Slide the THROTTLE up to take off": "向上推动油门起飞",
    "Steer with the stick, fire with GUN and MISSILE": "用摇杆操纵，用机炮和导弹开火",
    # The map's mission titles.
    "BORDER CHASE": "边境追击",
    "WRECKAGE NEWS": "残骸见报",
    "WANDERING JETS": "游荡敌机",
    "ENEMY BASE": "敌军基地",
    "FIVE BANDITS": "五架敌机",
    "SCRAMBLE": "紧急起飞",
}


def text(name, value, anchor=(0.5, 0.5), pos=(0, 0), size=(400, 50), font=28, color="#ffffff", align="Center",
         active=None, valign="Middle"):
    # The pair is applied whenever the text is shown; the jet screens have no language switch.
    pair = (comp("LocalizationManager", processAt=0, change=0, englishText=value, chineseText=CHINESE[value],
                 chineseFont=CHINESE_FONT) if value in CHINESE else None)
    return obj(name, rect(anchor, pos, size),
               comp("Text", text=value, fontSize=font, alignment=align, verticalAlignment=valign, color=color),
               pair, active=active)


def image(name, color="#000000", anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), sprite=None, stretch=False,
          children=None, active=None, extra=None, tag=None, fill=None):
    f = {"color": color}
    if sprite:
        f["sprite"] = sprite
    if fill is not None:
        f["fillAmount"] = fill
        f["fillMethod"] = 0
    comps = [rect(anchor, pos, size, stretch=stretch), comp("Image", **f)]
    if extra:
        comps += extra
    return obj(name, *comps, children=children, active=active, tag=tag)


def button(name, label, target, method, anchor=(0.5, 0.5), pos=(0, 0), size=(260, 70), color="#2b3a4f",
           font=30, arg=None, active=None, extra=None, interactable=True):
    binding = {"target": target, "method": method}
    if arg is not None:
        binding["arg"] = arg
    b = {"onClick": [binding]} if method else {}
    if not interactable:
        b["interactable"] = False
    comps = [rect(anchor, pos, size), comp("Image", color=color), comp("Button", **b)]
    if extra:
        comps += extra
    return obj(name, *comps, children=[text(name + "Label", label, stretch_text(size), (0, 0), size, font)],
               active=active)


def stretch_text(size):
    return (0.5, 0.5)


def hold_button(name, label, target, down, up, anchor, pos, size=(150, 150), color="#7a2a22", font=26):
    comps = [rect(anchor, pos, size), comp("Image", color=color), comp("Button"),
             comp("HoldButton", target=target, downMethod=down, upMethod=up)]
    return obj(name, *comps, children=[text(name + "Label", label, (0.5, 0.5), (0, 0), size, font)])


def canvas(name, children, order=0):
    return obj(name, comp("Canvas", sortingOrder=order), rect(stretch=True), children=children)


def camera(name="Main Camera", pos=(0, 0, 0), rot=(0, 0, 0), tag="MainCamera", fov=60, extra=None, ortho=None,
           children=None, far=6000, enabled=True, active=None):
    f = {"fieldOfView": fov, "farClip": far, "nearClip": 0.5}
    if ortho:
        f["orthographic"] = True
        f["orthographicSize"] = ortho
    c = comp("Camera", **f)
    if not enabled:
        c["enabled"] = False
    comps = [c]
    if extra:
        comps += extra
    return obj(name, *comps, pos=pos, rot=rot, tag=tag, children=children, active=active)


def sun():
    return obj("Sun", comp("Light"), rot=(45, -30, 0))


def audio(clip, loop=False, volume=1.0, play=True):
    return comp("AudioSource", clip=clip, loop=loop, volume=volume, playOnEnable=play)


def write(folder, name, data):
    path = os.path.join(folder, name + ".json")
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def scene(name, objects, file=None):
    write(SCENES, file or name, {"name": name, "objects": objects})


BG = "#101a26"
PANEL = "#1c2a3a"
GOLD = "#f0c040"

# ---- templates ----------------------------------------------------------------------------------


def templates():
    write(TEMPLATES, "AirExplosion", {
        "name": "AirExplosion",
        "components": [
            comp("ParticleSystem", burst=70, lifetime=1.4, startSpeed=18, startSize=4, spread=180, gravity=-0.2,
                 startColor=[1, 0.55, 0.15, 1], endColor=[0.3, 0.3, 0.3, 0], loop=False, playOnAwake=True),
            audio("air_explosion", volume=0.9),
        ]})
    write(TEMPLATES, "SmallBlast", {
        "name": "SmallBlast",
        "components": [
            comp("ParticleSystem", burst=12, lifetime=0.5, startSpeed=6, startSize=1.2, spread=180,
                 startColor=[1, 0.8, 0.3, 1], endColor=[1, 0.5, 0.2, 0], loop=False, playOnAwake=True),
        ]})
    write(TEMPLATES, "AirMissile", {"name": "AirMissile", "components": [mesh("air_missile"), audio("missile_launch", volume=0.6)]})
    # The rocket: a ground-attack missile whose blast also clears the light props ("cub") round it.
    write(TEMPLATES, "GroundRocket", {"name": "GroundRocket", "components": [
        mesh("air_missile", [1, 0.6, 0.5, 1]), audio("missile_launch", volume=0.6), comp("missile", maxExplosion="AirExplosion")]})
    write(TEMPLATES, "Tracer", {"name": "Tracer", "components": [mesh("tracer")]})
    write(TEMPLATES, "FighterAI", fighter("FighterAI", hp=100, box=(-70, 70, -35, 35)))


def launcher(name, kind, pos=(0, 0, 0), **f):
    presets = {
        0: dict(projectile="Tracer", speed=900, damage=12, lifetime=1.6, hitRadius=2, fireRate=0.09,
                infiniteAmmo=True, magazine=60, reserve=0, reloadTime=1.2, sound="jet_gun", icon="icon_gun",
                explosion="SmallBlast", weaponName="Gun"),
        1: dict(projectile="GroundRocket", speed=500, damage=60, lifetime=3, hitRadius=3, fireRate=0.4,
                magazine=4, reserve=16, reloadTime=2.5, sound="missile_launch", icon="icon_rocket",
                explosion="AirExplosion", weaponName="Rocket"),
        2: dict(projectile="AirMissile", speed=260, damage=100, lifetime=6, hitRadius=3, turnRate=140, fireRate=0.8,
                magazine=4, reserve=16, reloadTime=3, sound="missile_launch", icon="icon_missile",
                explosion="AirExplosion", targetTags=["EnemyJet", "GroundTarget"], lockRange=1400, lockAngle=35,
                weaponName="GuidedMissile"),
    }
    fields = dict(presets[kind])
    fields.update(f)
    fields["kind"] = kind
    return obj(name, comp("WeaponLauncher", **fields), pos=pos)


def fighter(name, hp=100, box=(-80, 80, -30, 30), fixed=2.0, rnd=1.5, pos=None, missiles=True, path=""):
    lx, ux, ly, uy = box
    children = [obj("FighterBody", mesh("jet_enemy"))]
    if missiles:
        children.append(launcher("EnemyLauncher", 2, pos=(0, 0, 6), targetTags=["Player"], lockAngle=180, damage=9,
                                 speed=170, turnRate=70, lifetime=5, fireRate=0.45, magazine=8, reserve=8,
                                 infiniteAmmo=True, sound="missile_launch"))
    children.append(obj("Flares", comp("ParticleSystem", burst=24, lifetime=1.2, startSpeed=10, startSize=1.5,
                                          spread=60, gravity=0.5, startColor=[1, 0.85, 0.4, 1],
                                          endColor=[1, 0.4, 0.1, 0], loop=False, playOnAwake=False),
                        audio("flare_pop", play=False), pos=(0, -1, -6)))
    return obj(name,
               comp("EnemyJetAI", LowerX=lx, UpperX=ux, LowerY=ly, UpperY=uy, FixedTime=fixed, RandomTime=rnd),
               comp("DamageManager", HP=hp, radius=7, Effect="AirExplosion", HitSound=["hit"]),
               comp("FlaresActivation", Flares=path + "Flares", Flares2=path + "Flares"),
               comp("EnemyDead", ScoreAdd=250),
               children=children, tag="EnemyJet", pos=pos)

# ---- flow scenes ----------------------------------------------------------------------------------


def flow_scenes():
    scene("JetSplash", [
        camera(),
        obj("Splash", comp("Splash", bar="SplashCanvas/BarBack/bar")),
        canvas("SplashCanvas", [
            image("Backdrop", BG, stretch=True),
            text("Title", "AIR STRIKE", (0.5, 0.62), (0, 0), (1000, 120), 96, GOLD),
            text("Subtitle", "JET COMBAT", (0.5, 0.5), (0, 0), (1000, 50), 34),
            image("BarBack", "#33404f", (0.5, 0.3), (0, 0), (600, 18), children=[
                obj("bar", rect((0, 0.5), (0, 0), (300, 18), pivot=(0, 0.5)), comp("Image", color=GOLD),
                    scale=(0, 1, 1))]),
        ]),
    ])
    # The jet main menu.
    menu_btn = lambda n, l, m, y: button(n, l, "MainMenuController", m, (0, 0.5), (260, y), (380, 80))
    scene("JetAirMainMenu", [
        camera(pos=(0, 4, -22), rot=(8, 0, 0), extra=[audio("music_menu", loop=True, volume=0.3)]),
        sun(),
        obj("ShowcaseJet", children=[obj("Jet", mesh("jet_2"), rot=(35, 205, -5))], pos=(5, 3, 2)),
        obj("MainMenuController", comp("MainMenuController", quitdialog="MenuCanvas/quitdialog",
                                       Setting="MenuCanvas/Setting", Menu="MenuCanvas/Menu", click="click",
                                       soundBar="MenuCanvas/Setting/soundBar", musicBar="MenuCanvas/Setting/musicBar",
                                       Soundaudio=["MainMenuController"]),
            audio("click", play=False)),
        canvas("MenuCanvas", [
            text("Title", "AIR STRIKE", (0, 1), (360, -110), (640, 110), 84, GOLD),
            obj("Menu", rect(stretch=True), children=[
                menu_btn("play", "PLAY", "play", 60),
                menu_btn("settings", "SETTINGS", "settings", -40),
                menu_btn("SniperMenu", "SNIPER MISSIONS", "SniperMenu", -140),
                menu_btn("QuitButton", "QUIT", "Dissmissquit", -240) | {"active": False},
                image("ControlsBack", "#0b121bcc", (0.5, 0), (0, 34), (1280, 48), children=[
                    text("Controls", "Keys: arrows steer · E / Q throttle · Space gun · G missile · F rocket · Esc pause",
                         (0.5, 0.5), (0, 0), (1240, 40), 22, "#e0e8f0")]),
            ]),
            obj("Setting", rect(stretch=True), active=False, children=[
                image("SettingBack", PANEL, (0.5, 0.5), (0, 0), (760, 440)),
                text("SoundLabel", "SOUND", (0.5, 0.5), (-220, 90), (200, 50), 30),
                image("soundBar", GOLD, (0.5, 0.5), (60, 90), (300, 30), fill=0.6),
                button("soundDown", "-", "MainMenuController", "soundDecrease", (0.5, 0.5), (-120, 90), (60, 60),
                       arg={"object": "MenuCanvas/Setting/soundBar"}),
                button("soundUp", "+", "MainMenuController", "soundIncrease", (0.5, 0.5), (250, 90), (60, 60),
                       arg={"object": "MenuCanvas/Setting/soundBar"}),
                text("MusicLabel", "MUSIC", (0.5, 0.5), (-220, 0), (200, 50), 30),
                image("musicBar", GOLD, (0.5, 0.5), (60, 0), (300, 30), fill=0.9),
                button("musicDown", "-", "MainMenuController", "MusicDecrease", (0.5, 0.5), (-120, 0), (60, 60),
                       arg={"object": "MenuCanvas/Setting/musicBar"}),
                button("musicUp", "+", "MainMenuController", "MusicIncrease", (0.5, 0.5), (250, 0), (60, 60),
                       arg={"object": "MenuCanvas/Setting/musicBar"}),
                button("back", "BACK", "MainMenuController", "back", (0.5, 0.5), (0, -140), (260, 70)),
            ]),
            obj("quitdialog", rect(stretch=True), active=False, children=[
                image("QuitBack", PANEL, (0.5, 0.5), (0, 0), (700, 320)),
                text("QuitText", "Quit the game?", (0.5, 0.5), (0, 70), (600, 60), 36),
                button("QuitApp", "YES", "MainMenuController", "QuitApp", (0.5, 0.5), (-150, -60), (220, 70)),
                button("Dissmissquit", "NO", "MainMenuController", "Dissmissquit", (0.5, 0.5), (150, -60), (220, 70)),
            ]),
        ]),
    ])

    def loader(name, to, file=None):
        scene(name, file=file, objects=[
            camera(),
            obj("Loader", comp("SplashLoadScene", loadTimer=1, SceneName=to, faderBlackGO="LoaderCanvas/faderBlackGO")),
            canvas("LoaderCanvas", [image("Backdrop", BG, stretch=True),
                                    text("Loading", "LOADING...", (0.5, 0.5), (0, 0), (600, 60), 40),
                                    image("faderBlackGO", "#000000", stretch=True, active=False)])])

    loader("store", "GameStore", STORE_LOADER_FILE)
    loader("Mainmenu", "JetAirMainMenu")


# ---- the jet store ---------------------------------------------------------------------------------

JET_PRICES = [0, 2000, 3500, 5000, 6500, 8000, 10000, 12500, 15000, 18000, 22000]


# The store turns its `rotatorPanel` to an angle per category: Jets 40, Guided 20, Missiles 0,
# Coins -20 degrees. It is the needle of a small dial after the category buttons, with a tick at
# each category's angle in the buttons' order, so the needle points at the chosen one.
DIAL_ANGLES = [40, 20, 0, -20]


def category_dial():
    hub = (0, -22)  # the needle turns about this point of the dial's back
    ticks = []
    for i, a in enumerate(DIAL_ANGLES):
        r = math.radians(a)
        at = (hub[0] - 34 * math.sin(r), hub[1] + 34 * math.cos(r))
        ticks.append(obj("DialTick%d" % (i + 1), rect((0.5, 0.5), at, (5, 12)), comp("Image", color="#c8d2dc"),
                         rot=(0, 0, a)))
    needle = obj("rotatorPanel", rect((0.5, 0.5), hub, (6, 32), pivot=(0.5, 0)), comp("Image", color=GOLD),
                 rot=(0, 0, DIAL_ANGLES[0]))
    return image("CategoryDial", "#0b121bcc", (0, 1), (1040, -96), (100, 64), children=[
        *ticks, needle, image("DialHub", GOLD, (0.5, 0.5), hub, (12, 12))])


def store_scene():
    S = "StoreController"
    jets = [obj("Jet%d" % n, mesh("jet_%d" % n), rot=(35, 200, -5), active=(n == 0)) for n in range(JET_COUNT)]
    gmiss = [obj("GuidedPack%d" % n, children=[obj("M%d" % k, mesh("air_missile"), pos=(k * 0.9 - n * 0.45, 0, 0),
                                                   scale=(2, 2, 2)) for k in range(n + 1)], rot=(0, 90, 20),
                 active=(n == 0)) for n in range(3)]
    miss = [obj("MissilePack%d" % n, children=[obj("R%d" % k, mesh("air_missile", [1, 0.6, 0.5, 1]),
                                                   pos=(k * 0.9 - n, 0, 0), scale=(1.6, 1.6, 1.6)) for k in range(2 * n + 2)],
                rot=(0, 90, 20), active=(n == 0)) for n in range(3)]
    # Three, six and nine coins standing in rows, their faces to the camera.
    coins = [obj("CoinPack%d" % n, children=[
        obj("C%d" % k, mesh("coin"), pos=((k % 3 - 1) * 2.6, (k // 3) * 1.2 - 1.2, (k // 3) * 0.6),
            rot=(80, (k * 23) % 40 - 20, 0), scale=(3, 3, 3)) for k in range(3 * (n + 1))], active=(n == 0))
        for n in range(3)]
    cat = lambda n, l, m, x: button(n, l, S, m, (0, 1), (x, -96), (230, 64), font=26)
    scene("GameStore", [
        camera(pos=(0, 4, -20), rot=(8, 0, 0)),
        sun(),
        obj("Display", pos=(4, 2.5, 0), children=[
            obj("AllJets", children=jets),
            obj("AllGuidedMissiles", children=gmiss, active=False),
            obj("AllMissiles", children=miss, active=False),
            obj("AllCoins", children=coins, active=False),
        ]),
        obj(S, comp("JetStoreController",
                    AllJetsGO=["Display/AllJets/Jet%d" % n for n in range(JET_COUNT)],
                    AllGuidedMissilesGO=["Display/AllGuidedMissiles/GuidedPack%d" % n for n in range(3)],
                    AllMissilesGO=["Display/AllMissiles/MissilePack%d" % n for n in range(3)],
                    AllCoinsGO=["Display/AllCoins/CoinPack%d" % n for n in range(3)],
                    JetPrices=JET_PRICES, GuidedMissilesPrices=[1000, 1800, 2500], giveGUImissiles=[5, 10, 15],
                    MissilesPrices=[600, 1100, 1500], giveMissiles=[10, 20, 30],
                    AllJets="Display/AllJets", AllGuidedMissiles="Display/AllGuidedMissiles",
                    AllMissiles="Display/AllMissiles", AllCoins="Display/AllCoins",
                    jetsPanel="StoreCanvas/jetsPanel", guidedMissilesPanel="StoreCanvas/guidedMissilesPanel",
                    missilesPanel="StoreCanvas/missilesPanel", coinsPanel="StoreCanvas/coinsPanel",
                    rotatorPanel="StoreCanvas/CategoryDial/rotatorPanel", PriceTag="StoreCanvas/PriceBack/PriceTag",
                    totalCashText="StoreCanvas/TopBar/totalCashText",
                    totalGuidedMissilesText="StoreCanvas/TopBar/totalGuidedMissilesText",
                    totalMissilesText="StoreCanvas/TopBar/totalMissilesText",
                    BuyBtn="StoreCanvas/BuyBtn", SelectBtn="StoreCanvas/SelectBtn",
                    EquippedJets="StoreCanvas/EquippedJets", BuyButtonNormalGO="StoreCanvas/BuyButtonNormalGO",
                    PurchasedTexture="StoreCanvas/PurchasedTexture", GUIMissilesStar="StoreCanvas/GUIMissilesStar",
                    MissilesStart="StoreCanvas/MissilesStart", notEnoughCOins="StoreCanvas/notEnoughCOins",
                    fakeEnoughCoinsBlocker="StoreCanvas/fakeEnoughCoinsBlocker",
                    NextScene="StoreCanvas/NextScene", nextBtnGO="StoreCanvas/nextBtnGO",
                    loadingTex="StoreCanvas/loadingTex", buttonClickSound="click"),
            audio("click", play=False)),
        canvas("StoreCanvas", [
            # Across the whole top edge at every screen shape: a fixed width stops short on a wide phone.
            obj("TopBar", comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 0.5],
                               anchoredPosition=[0, -24], sizeDelta=[0, 48]), comp("Image", color="#0b121bcc"), children=[
                text("CashLabel", "COINS", (1, 0.5), (-300, 0), (120, 40), 24, GOLD, "Right"),
                text("totalCashText", "0", (1, 0.5), (-140, 0), (180, 40), 30, GOLD, "Left"),
                text("GuidedLabel", "GUIDED", (0, 0.5), (380, 0), (130, 40), 22),
                text("totalGuidedMissilesText", "0", (0, 0.5), (470, 0), (80, 40), 26, "#ffffff", "Left"),
                text("MissilesLabel", "MISSILES", (0, 0.5), (590, 0), (140, 40), 22),
                text("totalMissilesText", "0", (0, 0.5), (690, 0), (80, 40), 26, "#ffffff", "Left"),
            ]),
            button("BackBtn", "< MENU", S, "BackToMenu", (0, 1), (90, -24), (150, 44), font=22),
            cat("JetsBtn", "JETS", "JetsSelected", 140),
            cat("GuidedBtn", "GUIDED", "GuidedMissilesSelected", 380),
            cat("MissilesBtn", "MISSILES", "MissilesSelected", 620),
            cat("CoinsBtn", "COINS", "CoinsSelected", 860),
            category_dial(),
            obj("jetsPanel", rect((0, 0.5), (240, 130), (420, 60)), comp("Image", color="#0b121bcc"), children=[
                text("JetsTitle", "CHOOSE YOUR JET", (0.5, 0.5), (0, 0), (420, 60), 30, GOLD)]),
            obj("guidedMissilesPanel", rect((0, 0.5), (240, 130), (420, 60)), comp("Image", color="#0b121bcc"), active=False, children=[
                text("GuidedTitle", "GUIDED MISSILES", (0.5, 0.5), (0, 0), (420, 60), 30, GOLD)]),
            obj("missilesPanel", rect((0, 0.5), (240, 130), (420, 60)), comp("Image", color="#0b121bcc"), active=False, children=[
                text("MissilesTitle", "MISSILE PACKS", (0.5, 0.5), (0, 0), (420, 60), 30, GOLD)]),
            obj("coinsPanel", rect((0, 0.5), (240, 130), (420, 60)), comp("Image", color="#0b121bcc"), active=False, children=[
                text("CoinsTitle", "COIN PACKS", (0.5, 0.5), (0, 0), (420, 60), 30, GOLD),
                # Where the buy button stands in the other categories (the note sat under the
                # previous and next buttons).
                image("CoinsNoteBack", "#0b121bcc", (0.5, 0.5), (0, -280), (420, 50), children=[
                    text("CoinsNote", "Coin packs are sold in the sniper store", (0.5, 0.5), (0, 0), (420, 50), 20)])]),
            button("UpwardSelectionBtn", "NEXT >", S, "UpwardSelectionBtn", (0, 0.5), (340, 30), (180, 70)),
            button("DownwardSelectionBtn", "< PREV", S, "DownwardSelectionBtn", (0, 0.5), (140, 30), (180, 70)),
            obj("PriceBack", rect((0, 0.5), (240, -60), (400, 60)), comp("Image", color="#0b121bcc"), children=[
                text("PriceLabel", "PRICE", (0, 0.5), (70, 0), (120, 50), 24, GOLD),
                text("PriceTag", "0", (0, 0.5), (240, 0), (200, 50), 32, GOLD, "Left")]),
            button("BuyBtn", "BUY", S, "BuyWithCoins", (0, 0.5), (240, -150), (300, 76), "#2f7a3a", active=False),
            button("SelectBtn", "SELECT", S, "SelectionDone", (0, 0.5), (240, -150), (300, 76), "#2f5a8a",
                   active=False),
            image("EquippedJets", "#0b121bcc", (0, 0.5), (240, -150), (300, 76), children=[
                text("EquippedJetsLabel", "EQUIPPED", (0.5, 0.5), (0, 0), (300, 76), 34, "#7fe08a")]),
            button("BuyButtonNormalGO", "BUY", S, "BuyWithCoins", (0, 0.5), (240, -250), (300, 76), "#2f7a3a",
                   active=False),
            text("PurchasedTexture", "PURCHASED!", (0.5, 0.5), (250, 200), (500, 70), 48, "#7fe08a", active=False),
            text("GUIMissilesStar", "+ GUIDED MISSILES", (0.5, 0.5), (250, 140), (500, 50), 30, GOLD, active=False),
            text("MissilesStart", "+ MISSILES", (0.5, 0.5), (250, 140), (500, 50), 30, GOLD, active=False),
            button("nextBtnGO", "FLY >", S, "NextBtn", (1, 0), (-170, 70), (280, 90), "#b0401e", font=36),
            text("loadingTex", "LOADING...", (1, 0), (-170, 70), (280, 90), 34, active=False),
            text("NextScene", "JetMissionMap", (0, 0), (-1000, -1000), (10, 10), 1),
            image("fakeEnoughCoinsBlocker", "#000000aa", stretch=True, active=False,
                  extra=[comp("Button")]),
            obj("notEnoughCOins", rect((0.5, 0.5), (0, 0), (640, 320)), comp("Image", color=PANEL), active=False,
                children=[
                    text("NotEnoughText", "Not enough coins", (0.5, 0.5), (0, 80), (600, 60), 38),
                    button("CancelBtn", "CANCEL", S, "cancelClicked", (0.5, 0.5), (-150, -60), (240, 70)),
                    button("GetCoinsBtn", "GET COINS", S, "GetCoinsClicked", (0.5, 0.5), (150, -60), (240, 70)),
                ]),
        ]),
    ])


# ---- the mission map ---------------------------------------------------------------------------------

MAP_SIZE = 100  # half the camera's view height, in metres
MARKERS = [(0.18, 0.62), (0.32, 0.38), (0.47, 0.66), (0.60, 0.36), (0.74, 0.62), (0.86, 0.34)]
TITLES = ["Border Chase", "Wreckage News", "Wandering Jets", "Enemy Base", "Five Bandits", "Scramble"]
TEXTS = ["Catch the fighter that attacked our base camp before it crosses the border.",
         "Shoot down the escaping fighter that bombed our airbase.",
         "Eliminate the jets wandering inside our perimeter.",
         "Destroy the enemy base: SAM sites, guns, tents, tanks and the command tower.",
         "Take off and stop five fighters attacking our base.",
         "Take off and stop two fighters attacking our base."]
CHINESE_TEXTS = ["在那架袭击我方营地的战机越过边境之前追上它。",
                 "击落轰炸我方空军基地后逃跑的战机。",
                 "消灭在我方防区内游荡的敌机。",
                 "摧毁敌军基地：防空导弹阵地、高射炮、帐篷、坦克和指挥塔。",
                 "起飞拦截五架来袭我方基地的战机。",
                 "起飞拦截两架来袭我方基地的战机。"]


def marker_world(u, v, aspect=16 / 9):
    return ((2 * u - 1) * MAP_SIZE * aspect, 0, (1 - 2 * v) * MAP_SIZE)


def map_scene():
    markers = []
    labels = []
    for i, (u, v) in enumerate(MARKERS):
        n = i + 1
        x, y, z = marker_world(u, v)
        markers.append(obj("Scene%dd" % n, mesh("map_marker", [0.9, 0.3, 0.2, 1]),
                           comp("BoxCollider", size=[16, 8, 16], center=[0, 4, 0]),
                           comp("LevelPlaneFuncs", MyMissionSprite="mission_card_%d" % n, MyMissionTitle="panel",
                                myMissionText="MISSION %d: %s\n\n%s" % (n, TITLES[i].upper(), TEXTS[i]),
                                myMissionChineseText="任务 %d：%s\n\n%s" % (n, CHINESE[TITLES[i].upper()],
                                                                          CHINESE_TEXTS[i]),
                                missionScreen="MapCanvas/MissionPanel/missionScreen",
                                missionTitle="MapCanvas/MissionPanel/missionTitle",
                                missionText="MapCanvas/MissionPanel/missionText",
                                MapUpperLayer="MapCanvas/MapUpperLayer", MissionPanel="MapCanvas/MissionPanel",
                                ClickablePlayBtn="MapCanvas/MissionPanel/ClickablePlayBtn",
                                unclickabalePlayBtn="MapCanvas/MissionPanel/unclickabalePlayBtn",
                                canvasMain="MapCanvas", clickSound="click"),
                           comp("MarkerLook", mapPoint=[u, v]), audio("click", play=False),
                           pos=(x, 0, z), scale=(1.6, 1.6, 1.6)))
        labels.append(text("Label%d" % n, "%d" % n, (u, 1 - v), (0, 72), (80, 56), 48, "#1c2a3a"))
        labels.append(text("Title%d" % n, TITLES[i].upper(), (u, 1 - v), (0, -64), (260, 40), 24, "#1c2a3a"))
    scene("JetMissionMap", [
        camera(pos=(0, 300, 0), rot=(90, 0, 0), ortho=MAP_SIZE, far=1000),
        sun(),
        obj("Map", mesh("terrain:jetmap"), comp("BoxCollider", size=[720, 1, 720], center=[0, -0.5, 0]),
            comp("LevelPlaneFuncs"), pos=(0, -20, 0), scale=(1, 1, 1)),
        *markers,
        obj("LevelController", comp("LevelController", MissionPanel="MapCanvas/MissionPanel",
                                    mapUpperLayer="MapCanvas/MapUpperLayer", loadingTex="MapCanvas/loadingTex",
                                    missionDescText="MapCanvas/MissionPanel/missionText",
                                    playBtn="MapCanvas/MissionPanel/ClickablePlayBtn", buttonClickSound="click"),
            audio("click", play=False)),
        canvas("MapCanvas", [
            # Gold on the sand map does not read: the title sits on a dark band.
            image("MapTitleBack", "#0b121bcc", (0.5, 1), (0, -40), (620, 64), children=[
                text("MapTitle", "CHOOSE A MISSION", (0.5, 0.5), (0, 0), (620, 60), 40, GOLD)]),
            *labels,
            button("BackToStore", "< STORE", "LevelController", "BackToStore", (0, 1), (110, -40), (190, 60), font=24),
            image("MapUpperLayer", "#00000088", stretch=True, active=False, extra=[comp("Button")]),
            obj("MissionPanel", rect((0.5, 0.5), (0, 0), (820, 520)), comp("Image", color=PANEL), active=False,
                children=[
                    image("missionScreen", "#ffffff", (0.5, 1), (-200, -150), (320, 200), sprite="mission_card_1"),
                    image("missionTitle", "#ffffff00", (0.5, 1), (200, -60), (300, 60)),
                    text("missionText", "", (0.5, 0.5), (170, 40), (440, 300), 24, "#ffffff", "Left", valign="Upper"),
                    button("ClickablePlayBtn", "PLAY", "LevelController", "PlayBtnClicked", (0.5, 0), (120, 70),
                           (280, 80), "#b0401e", font=36),
                    button("unclickabalePlayBtn", "LOCKED", "LevelController", None, (0.5, 0), (120, 70), (280, 80),
                           "#555555", font=32, interactable=False, active=False),
                    button("CloseBtn", "CLOSE", "LevelController", "CrossClicked", (0.5, 0), (-220, 70), (220, 70)),
                ]),
            text("loadingTex", "LOADING...", (0.5, 0.5), (0, 0), (600, 80), 44, active=False),
        ]),
    ])


def mission2_scene():
    scene("mission2", [
        camera(pos=(0, 1.4, -3), rot=(10, 0, 0)),
        sun(),
        obj("Cockpit", mesh("jet_0"), pos=(0, 0, 4)),
        obj("Mission", comp("Mission", bar="BriefCanvas/BarBack/bar", ButtonClick="click", CanopyDownSound="canopy"),
            comp("TypeWriter", letterPause=0.04, typeSound1="typewriter", textComp="BriefCanvas/BriefBack/textComp",
                 message="Your mission is waiting, pilot.")),
        canvas("BriefCanvas", [
            text("BriefTitle", "MISSION BRIEFING", (0.5, 1), (0, -50), (900, 60), 44, GOLD),
            image("BriefBack", "#0b121bdd", (0.5, 0.5), (0, 30), (1000, 360), children=[
                text("textComp", "", (0.5, 0.5), (0, 0), (940, 320), 30, "#e8f0e0", "Left", valign="Upper")]),
            button("canopyDown", "CLOSE CANOPY & FLY", "Mission", "canopyDown", (0.5, 0), (0, 90), (420, 84),
                   "#b0401e", font=32),
            image("BarBack", "#33404f", (0.5, 0), (0, 30), (600, 14), children=[
                obj("bar", rect((0, 0.5), (0, 0), (300, 14), pivot=(0, 0.5)), comp("Image", color=GOLD),
                    scale=(0, 1, 1))]),
        ]),
    ])


# ---- missions -------------------------------------------------------------------------------------


def player_jet(rail, air_start=True, fuel=120, pos=(0, 0, 0), rot=None, box=(-70, 70, -35, 35)):
    P = "JetRail/Player/" if rail else "Player/"
    jets = [obj("Jet%d" % n, mesh("jet_%d" % n), active=(n == 0)) for n in range(JET_COUNT)]
    comps = []
    if rail:
        lx, ux, ly, uy = box
        comps.append(comp("JetController1", LowerX=lx, UpperX=ux, LowerY=ly, UpperY=uy))
    else:
        comps.append(comp("JetController", AirStart=air_start, speedmax=1200, UpperY=700,
                          Throtle="FlightCanvas/gamePlayPanel/Throtle", Brks=P + "Brks",
                          FireButton="FlightCanvas/gamePlayPanel/FireButton",
                          GFireButton="FlightCanvas/gamePlayPanel/GFireButton", EngineSound=P[:-1],
                          joystick="FlightCanvas/gamePlayPanel/Joystick", LandGear=P + "LandGear"))
        comps.append(comp("follow", maxz=2600, minz=-2600, maxX=2600, minx=-2600))
    comps += [
        comp("JetFireScript", jetNormalGun=P + "jetNormalGun", jetNormalRocket=P + "jetNormalRocket",
             jetGuidedMissile=P + "jetGuidedMissile"),
        comp("DamageManager", HP=100, radius=6, HitSound=["hit"]),
        comp("PlayerManager"), comp("PlayerController"), comp("CameraSwitch", CrossHairCam="FlightCanvas/Crosshair"),
        comp("FuelDecreaser", timeToEndMission=fuel, fuelImage="FlightCanvas/gamePlayPanel/FuelBack/fuelImage",
             slider=None if rail else "FlightCanvas/gamePlayPanel/Throtle", buttonHider="FlightCanvas/buttonHider",
             HealthBlinker="FlightCanvas/HealthBlinker", FuelBeep=P + "FuelBeep"),
        comp("CollisionCashChecker", Amount=100),
        comp("RadarSystem_New", PositionAlignment=5, Distance=400, Scale=3 if rail else 7, EnemyTag=["EnemyJet", "GroundTarget"],
             Navtexture=["radar_blip_jet", "radar_blip_ground"], NavBG="radar_bg", NavCompass="radar_compass",
             RadarScanner="radar_scanner", Alpha=0.9),
        audio("jet_engine", loop=True, volume=0.35),
    ]
    children = [obj("AllJets", children=jets),
                launcher("jetNormalGun", 0, pos=(0, 0, 9)),
                launcher("jetNormalRocket", 1, pos=(0, -1, 6)),
                launcher("jetGuidedMissile", 2, pos=(0, -1, 6), reserve=16 if rail else 28),
                obj("FuelBeep", audio("fuel_beep", loop=True, volume=0.5), active=False),
                camera("CockpitCamera", pos=(0, 1.2, 3), tag="cockpitcam", enabled=False)]
    if not rail:
        children += [camera(pos=(0, 6, -30), rot=(6, 0, 0), extra=[comp("CamController")]),
                     obj("Brks", active=False), obj("LandGear")]
    return obj("Player", *comps, children=children, tag="Player", pos=pos, rot=rot)


def flight_canvas(rail, help_=False):
    J = "ImpFunctions"
    P = "JetRail/Player" if rail else "Player"
    gp = [
        text("jetAltitude", "0 ft", (0, 1), (120, -124), (200, 40), 26, "#ffffff", "Left"),
        text("jetSpeed", "0 KN", (0, 1), (120, -160), (200, 40), 26, "#ffffff", "Left"),
        obj("FuelBack", rect((0, 1), (220, -204), (260, 20)), comp("Image", color="#33404f"), children=[
            text("FuelLabel", "FUEL", (0, 0.5), (-50, 0), (90, 30), 22, GOLD),
            obj("fuelImage", rect(stretch=True), comp("Image", color="#4fd060", fillAmount=1, fillMethod=0))]),
        hold_button("FireButton", "GUN", P, "StartGun", "StopGun", (1, 0), (-220, 230), (150, 150)),
        button("GFireButton", "MISSILE", J, "ShootwithGuidedMissile", (1, 0), (-390, 150), (150, 110), "#7a4a22",
               font=24),
        button("RocketButton", "ROCKET", J, "ShootwithRocket", (1, 0), (-220, 390), (130, 80), "#6a3a22", font=22),
        button("CameraButton", "VIEW", J, "SwitchCamera", (1, 1), (-70, -160), (110, 60), font=22),
        button("PauseButton", "II", "GameUI", "Pause", (1, 1), (-70, -90), (110, 60), font=26),
        obj("Joystick", rect((0, 0), (170, 170), (260, 260)), comp("Image", color="#ffffff22"),
            comp("OnScreenJoystick", knob="FlightCanvas/gamePlayPanel/Joystick/knob"),
            children=[image("knob", "#ffffff66", (0.5, 0.5), (0, 0), (100, 100))]),
    ]
    if rail:
        gp.append(obj("BoostBack", rect((0, 1), (220, -236), (260, 14)), comp("Image", color="#33404f"), children=[
            text("BoostLabel", "BOOST", (0, 0.5), (-50, 0), (90, 30), 20, "#40a0ff"),
            obj("BoosterImage", rect(stretch=True), comp("Image", color="#40a0ff", fillAmount=1, fillMethod=0))]))
        gp.append(hold_button("BoostButton", "BOOST", "Booster", "BoostStart", "BoostStop", (1, 0), (-560, 120),
                              (130, 90), "#2a4a7a", 22))
    else:
        gp.append(obj("Throtle", rect((0, 0.5), (360, -40), (70, 320)), comp("Image", color="#0b121b99"),
                      comp("Slider", minValue=0, maxValue=1, direction=2, fillRect="FlightCanvas/gamePlayPanel/Throtle/Fill",
                           onValueChanged=[{"target": "FlightCanvas/GameHelpGO", "method": "sliderSwipe"}] if help_ else []),
                      children=[obj("Fill", rect(stretch=True), comp("Image", color="#f0c040cc")),
                                text("ThrottleLabel", "THROTTLE", (0.5, 0), (0, -22), (200, 30), 20, GOLD)]))
        gp.append(hold_button("BrakeButton", "BRAKE", J, "startBrake", "stopBrake", (0, 0.5), (470, -140), (120, 80),
                              "#555555", 22))
    children = [
        image("Crosshair", "#ffffff", (0.5, 0.5), (0, 40), (64, 64), sprite="crosshair", tag="Crosshair"),
        obj("gamePlayPanel", rect(stretch=True), children=gp, active=False),
        image("buttonHider", "#00000055", stretch=True, active=False, extra=[comp("Button")]),
        text("HealthBlinker", "OUT OF FUEL", (0.5, 0.5), (0, 150), (700, 80), 56, "#ff4030", active=False),
        obj("calliberatePanel", rect(stretch=True), comp("Image", color="#0b121b99"), children=[
            text("CalibrateText", "Hold your device the way you want to fly, then tap FLY", (0.5, 0.5), (0, 80),
                 (1100, 60), 32),
            button("CalliberateBtn", "FLY", J, "CalliberateBtn", (0.5, 0.5), (0, -40), (320, 100), "#b0401e", font=44),
        ]),
    ]
    if help_:
        children.append(obj("GameHelpGO", rect(stretch=True), comp("GameplayHelp",
                                                                   gameHelpPanel="FlightCanvas/GameHelpGO/gameHelpPanel",
                                                                   helpHand="FlightCanvas/GameHelpGO/gameHelpPanel/helpHand",
                                                                   FlightText="FlightCanvas/GameHelpGO/FlightText",
                                                                   breakBtn="Player/Brks"),
                            active=False, children=[
                                obj("gameHelpPanel", rect(stretch=True), active=False, children=[
                                    image("HelpBack", "#0b121bcc", (0.5, 0.5), (0, -40), (820, 70), children=[
                                        text("HelpText", "Slide the THROTTLE up to take off", (0.5, 0.5), (0, 0),
                                             (800, 60), 36, GOLD)]),
                                    text("helpHand", "^", (0, 0.5), (360, 60), (80, 80), 60, GOLD)]),
                                text("FlightText", "Steer with the stick, fire with GUN and MISSILE", (0.5, 0.5),
                                     (0, 200), (1000, 60), 32, active=False)]))
    return canvas("FlightCanvas", children)


def common_mission_objects(rail, help_=False):
    P = "JetRail/Player/" if rail else "Player/"
    objs = [
        sun(),
        obj("Ground", mesh("terrain:jet_ground"), comp("BoxCollider", size=[720, 1, 720], center=[0, -0.5, 0]),
            tag="ground", scale=(12, 1, 12)),
        obj("Sky", comp("SCS", CloudsSpeed=1), pos=(0, 420, 0), children=[
            obj("Cloud%d" % i, mesh("cloud"), pos=(math.cos(i * 1.3) * (500 + 90 * i), 0, math.sin(i * 1.3) * (500 + 90 * i)))
            for i in range(10)]),
        obj("ImpFunctions", comp("ImpFunctions_jet",
                                 AllJets=[P + "AllJets/Jet%d" % n for n in range(JET_COUNT)],
                                 jetAltitude="FlightCanvas/gamePlayPanel/jetAltitude",
                                 jetSpeed="FlightCanvas/gamePlayPanel/jetSpeed",
                                 calliberatePanel="FlightCanvas/calliberatePanel",
                                 gamePlayPanel="FlightCanvas/gamePlayPanel",
                                 GameHelpGO="FlightCanvas/GameHelpGO" if help_ else None),
            comp("AccelerometerCalibrator")),
        obj("GameUI", comp("GameUI"), comp("GameManager"), comp("JetMission"),
            comp("pointer", EnemyTag="EnemyJet", IndicatorTex="target_box", ArrowTex="target_arrow")),
        obj("GroundPointer", comp("pointer", EnemyTag="GroundTarget", IndicatorTex="target_box",
                                  ArrowTex="target_arrow")),
        flight_canvas(rail, help_),
    ]
    return objs


def rail_mission(n, enemies, fuel, speed=45, hp=100):
    # The rail: the player's box and the enemies' boxes ride forward together. The fighters are
    # copies of the "FighterAI" template, so their rewards are the fighter's.
    boxes = [obj("EnemyBox%d" % (i + 1), pos=(0, 0, z), children=[obj("Spawn", pos=(x, y, 0))])
             for i, (x, y, z) in enumerate(enemies)]
    rail = obj("JetRail", comp("hfhhf", speed=speed), pos=(0, 160, -1500), children=[
        player_jet(True, fuel=fuel),
        camera(pos=(0, 10, -42), rot=(5, 0, 0), far=5000),
        *boxes,
    ])
    spawner = obj("Spawner", comp("FighterSpawner", fighter="FighterAI", hp=hp,
                                  points=["JetRail/EnemyBox%d/Spawn" % (i + 1) for i in range(len(enemies))]))
    booster = obj("Booster", comp("Booster", BoostTime=4, Forwarddeviation=40, forwardLimit=60,
                                  BoosterImage="FlightCanvas/gamePlayPanel/BoostBack/BoosterImage",
                                  Player="JetRail/Player"))
    scene("Scene%dd" % n, [rail, spawner, booster, *common_mission_objects(True)])


def ground_target(name, mesh_name, pos, hp=100, radius=9, rot=(0, 0, 0), shoots=False, tint=None, size=2.5):
    comps = [mesh(mesh_name, tint), comp("DamageManager", HP=hp, radius=radius, Effect="AirExplosion", HitSound=["hit"]),
             comp("EnemyDead", ScoreAdd=150), comp("BoxCollider", size=[radius * 1.4 / size, radius / size, radius * 1.4 / size],
                                                   center=[0, radius * 0.5 / size, 0])]
    children = []
    if shoots:
        children.append(launcher("TurretLauncher", 2, pos=(0, 4, 0), targetTags=["Player"], lockAngle=60, damage=8,
                                 speed=180, turnRate=60, lifetime=5, fireRate=2.5, infiniteAmmo=True, magazine=10))
        comps.append(comp("Turretfire", weapon=name + "/TurretLauncher", Range=420, delay=3))
    return obj(name, *comps, children=children, pos=pos, rot=rot, tag="GroundTarget", scale=(size, size, size))


def attack_helicopter(name, pos, heading=0):
    """The base's attack helicopter: it hovers over the base and shoots back when hit."""
    return obj(name,
               comp("DamageManager", HP=150, radius=9, Effect="AirExplosion", HitSound=["hit"]),
               comp("EnemyDead", ScoreAdd=400),
               comp("StartHeli", topFan=name + "/Body/TopFan", backFan=name + "/Body/BackFan", speedTopFan=24,
                    speedBackFan=30),
               audio("helicopter", loop=True, volume=0.5),
               children=[obj("Body", mesh("attack_heli"), children=[
                   obj("TopFan", mesh("heli_rotor"), pos=(0, 2.1, 0.2)),
                   obj("BackFan", mesh("heli_tail_rotor"), pos=(0.5, 1.4, -9.6))]),
                   launcher("HeliLauncher", 2, pos=(0, -1, 4), targetTags=["Player"], lockAngle=90, damage=8, speed=170,
                            turnRate=60, lifetime=5, fireRate=0.45, infiniteAmmo=True, magazine=8)],
               tag="EnemyJet", pos=pos, rot=(0, heading, 0), scale=(1.5, 1.5, 1.5))


def base_mission():
    targets = [
        ground_target("turretsmisile", "sam_launcher", (-60, 0, 120), shoots=True),
        ground_target("turretsmisile", "sam_launcher", (80, 0, 260), shoots=True),
        ground_target("AntiAircraftGun", "aa_gun", (20, 0, 40), shoots=True),
        ground_target("Tents", "tent", (-120, 0, 300)),
        ground_target("Tents", "tent", (-100, 0, 330)),
        ground_target("OilTank", "oil_tank", (150, 0, 120)),
        ground_target("APC", "tank", (-20, 0, 420)),
        ground_target("WoodenWatchTower1", "control_tower", (40, 0, 520), hp=200, radius=12, size=1.5),
        attack_helicopter("Mi24", (110, 70, 360), heading=200),
    ]
    cubs = [obj("Crate%d" % i, mesh("crate"), comp("BoxCollider", size=[1, 1, 1], center=[0, 0.5, 0]),
                pos=(-60 + 4 * i, 0, 112), scale=(3, 3, 3), tag="cub") for i in range(4)]
    scene("Scene4d", [
        player_jet(False, True, fuel=170, pos=(0, 140, -900)),
        *targets, *cubs,
        *common_mission_objects(False),
    ])


def takeoff_mission(n, count):
    spawn_points = [(-140, 0, 0), (140, 40, 0), (0, 80, 0), (-60, 20, 0), (80, -20, 0)][:count]
    scene("Scene%dd" % n, [
        obj("Runway", mesh("runway"), pos=(0, 0.05, -600)),
        obj("Hangar", mesh("hangar"), pos=(70, 0, -1000)),
        obj("FighterBox", pos=(0, 220, 400), children=[
            obj("Spawn%d" % i, pos=p) for i, p in enumerate(spawn_points)]),
        obj("Spawner", comp("FighterSpawner", fighter="FighterAI",
                            points=["FighterBox/Spawn%d" % i for i in range(count)])),
        player_jet(False, False, fuel=160, pos=(0, 1.5, -1150)),
        *common_mission_objects(False, help_=True),
    ])


def missions():
    rail_mission(1, [(0, 5, 180)], fuel=120, hp=100)
    rail_mission(2, [(20, 0, 200)], fuel=110, hp=200)
    rail_mission(3, [(-40, 10, 170), (40, -10, 230), (0, 20, 300), (30, 0, 380)], fuel=150)
    base_mission()
    takeoff_mission(5, 5)
    takeoff_mission(6, 2)


if __name__ == "__main__":
    templates()
    flow_scenes()
    store_scene()
    map_scene()
    mission2_scene()
    missions()
