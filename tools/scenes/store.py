#!/usr/bin/env python3
"""Builds the store scenes: "Store" (the carousel) and "StoreList" (the list-style store).

    python3 tools/scenes/store.py        # rewrites content/scenes/Store.json and StoreList.json

The catalogue (prices, names in both languages, details, grants, stars) lives in CATALOGUE below;
the layout keeps every control inside a 1108 x 644 canvas, the smallest the canvas becomes on the
screens we aim at (4:3 tablets and 20:9 phones), so nothing overlaps on any of them.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ZH_FONT = "WenQuanYi Micro Hei"

GOLD = "#e8c050"
CREAM = "#efe6cc"
GREY = "#9a968a"

# ---- the catalogue ---------------------------------------------------------------------------------
# Guns: the missions read guns 0 to 4 (zoom list, hits needed). Stars: damage, range, accuracy,
# maximum zoom, reload.
GUNS = [
    dict(name="SCOUT .308", price=0, stars=[2, 2, 2, 3, 4]),
    dict(name="RANGER M7", price=2500, stars=[3, 3, 3, 4, 4]),
    dict(name="MARKSMAN DMR", price=4500, stars=[3, 4, 4, 4, 3]),
    dict(name="LONGBOW .338", price=8000, stars=[4, 4, 5, 4, 2]),
    dict(name="THUNDER .50", price=15000, stars=[5, 5, 5, 5, 2]),
]
ARMOUR = [
    dict(name="LIGHT VEST", price=1500, en="Soft vest. Stops a few rounds before they reach you.",
         zh="软质防弹背心，可挡住少量子弹。"),
    dict(name="PATROL VEST", price=3000, en="One steel plate over the chest. Good for short fights.",
         zh="胸前加一块钢板，适合短时间交火。"),
    dict(name="TACTICAL VEST", price=5500, en="Front and back plates. Holds against a squad.",
         zh="前后双层钢板，可抵挡一个小队的火力。"),
    dict(name="ASSAULT ARMOUR", price=9000, en="Heavy plates and pouches. Built for long missions.",
         zh="重型钢板加弹药袋，适合长时间任务。"),
    dict(name="COMMANDO ARMOUR", price=14000, en="The best protection money can buy.",
         zh="金钱能买到的最强防护。"),
]
KITS = [
    dict(en="5 HEALTH KITS", zh="5个医疗包", price=500, give=5,
         den="Five kits. Each one heals a sixth of your health.", dzh="五个医疗包，每个恢复六分之一生命。"),
    dict(en="12 HEALTH KITS", zh="12个医疗包", price=1000, give=12,
         den="Twelve kits for the longer missions.", dzh="十二个医疗包，适合较长的任务。"),
    dict(en="30 HEALTH KITS", zh="30个医疗包", price=2200, give=30,
         den="A crate of kits. Never run out again.", dzh="一整箱医疗包，再也不会用完。"),
]
BULLETS = [
    dict(en="25 BULLETS", zh="25发子弹", price=300, give=25,
         den="A box of twenty-five rounds.", dzh="一盒二十五发子弹。"),
    dict(en="60 BULLETS", zh="60发子弹", price=650, give=60,
         den="Sixty rounds for a whole mission.", dzh="六十发子弹，够打一整个任务。"),
    dict(en="150 BULLETS", zh="150发子弹", price=1400, give=150,
         den="A full ammunition crate.", dzh="满满一箱弹药。"),
]
COINS = [
    dict(en="POUCH OF COINS", zh="一袋金币", price=0.99, coins=6000,
         den="6,000 coins for the store.", dzh="6000枚金币。"),
    dict(en="CHEST OF COINS", zh="一箱金币", price=4.99, coins=40000,
         den="40,000 coins: a new rifle and armour.", dzh="40000枚金币：足够买新枪和护甲。"),
    dict(en="VAULT OF COINS", zh="金库", price=9.99, coins=100000,
         den="100,000 coins: everything in the store.", dzh="100000枚金币：买下整个商店。"),
]
SELECTOR_Y = [217.6, 109.9, 1.6, -107.7, -215]
CATEGORIES = [("WEAPONS", "武器"), ("ARMOUR", "护甲"), ("HEALTH KITS", "医疗包"), ("BULLETS", "子弹"), ("COINS", "金币")]


# ---- building blocks -------------------------------------------------------------------------------
def rect(anchor, pos, size, pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                    "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def obj(name, components=(), children=(), active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def image(color="#ffffff", sprite=None, raycast=True):
    f = {"color": color}
    if sprite:
        f["sprite"] = sprite
    if not raycast:
        f["raycastTarget"] = False
    return {"type": "Image", "fields": f}


def text_comp(t, size, color=CREAM, align="Center", wrap=False):
    f = {"text": t, "fontSize": size, "alignment": align, "verticalAlignment": "Middle", "color": color}
    if wrap:
        f["wrap"] = True
    return {"type": "Text", "fields": f}


def localized(en, zh):
    return {"type": "LocalizationManager", "fields": {"englishText": en, "chineseText": zh, "chineseFont": ZH_FONT}}


def label(name, en, zh, anchor, pos, size, font, color=CREAM, align="Center", wrap=False, active=True):
    comps = [rect(anchor, pos, size), text_comp(en, font, color, align, wrap)]
    if zh:
        comps.append(localized(en, zh))
    return obj(name, comps, active=active)


def button(name, en, zh, anchor, pos, size, target, method, arg=None, font=28, sprite="button", color="#ffffff",
           extra=(), children=(), active=True):
    call = {"target": target, "method": method}
    if arg is not None:
        call["arg"] = arg
    kids = [label(name + "Label", en, zh, (0.5, 0.5), (0, 0), size, font)] if en else []
    return obj(name, [rect(anchor, pos, size), image(color, sprite), {"type": "Button", "fields": {"onClick": [call]}}]
               + list(extra), kids + list(children), active=active)


def canvas(name, order, children, active=True):
    return obj(name, [{"type": "Canvas", "fields": {"sortingOrder": order}}, rect(None, None, None, stretch=True)],
               children, active=active)


def panel(name, anchor, pos, size, color="#ffffffd0", children=(), active=True, sprite="panel"):
    return obj(name, [rect(anchor, pos, size), image(color, sprite, raycast=False)], children, active=active)


def dialog(name, title_en, title_zh, body_en, body_zh, buttons, active=False, size=(600, 320)):
    kids = [label(name + "Title", title_en, title_zh, (0.5, 0.5), (0, size[1] / 2 - 55), (size[0] - 40, 60), 34, GOLD)]
    if body_en:
        kids.append(label(name + "Body", body_en, body_zh, (0.5, 0.5), (0, 15), (size[0] - 60, 110), 24, CREAM, wrap=True))
    kids += buttons
    shade = obj(name + "Shade", [rect(None, None, None, stretch=True), image("#000000a0")])
    return obj(name, [rect(None, None, None, stretch=True)],
               [shade, panel(name + "Box", (0.5, 0.5), (0, 0), size, "#ffffffff", kids)], active=active)


def purchase_popups(no_store_ok_method):
    """The pop-ups both store layouts show: not enough coins, the purchase dialog with its four
    lines, and the missing app store (its OK calls `no_store_ok_method` on the controller)."""
    return [
        dialog("buyDialogue", "NOT ENOUGH COINS", "金币不足", "You need more coins for this. Get coins now?",
               "金币不够，现在去获取金币吗？", [
                   button("CancelBtn", "CANCEL", "取消", (0.5, 0.5), (-130, -105), (220, 70), "StoreController", "cancelClicked"),
                   button("GetCoinsBtn", "GET COINS", "获取金币", (0.5, 0.5), (130, -105), (220, 70), "StoreController",
                          "GetCoinsClicked")]),
        obj("IAP_InfoBox", [rect(None, None, None, stretch=True)], [
            obj("IAP_InfoBoxShade", [rect(None, None, None, stretch=True), image("#000000a0")]),
            panel("IAP_InfoBoxBox", (0.5, 0.5), (0, 0), (600, 260), "#ffffffff", [
                label("processingRequest", "PROCESSING YOUR PURCHASE...", "正在处理购买...", (0.5, 0.5), (0, 0), (560, 100),
                      28, CREAM, wrap=True),
                label("InitializeFailedGO", "PURCHASE FAILED. PLEASE TRY AGAIN LATER.", "购买失败，请稍后再试。", (0.5, 0.5), (0, 0),
                      (560, 100), 28, "#ff9080", wrap=True, active=False),
                label("purchaseDoneGO", "THANK YOU! YOUR COINS ARE IN.", "购买成功！金币已到账。", (0.5, 0.5), (0, 0), (560, 100),
                      28, "#a0ffa0", wrap=True, active=False),
                label("purchaseCancelledGO", "PURCHASE CANCELLED.", "购买已取消。", (0.5, 0.5), (0, 0), (560, 100), 28, CREAM,
                      active=False),
                button("IAP_InfoBoxClose", "OK", "确定", (0.5, 0.5), (0, -90), (160, 56), "StoreController", "HideBuyInfoBox",
                       font=24)])], active=False),
        dialog("NoPlayservicesErrorGO", "STORE UNAVAILABLE", "商店不可用", "The app store is missing on this device.",
               "此设备上没有应用商店。", [
                   button("NoPlayservicesOk", "OK", "确定", (0.5, 0.5), (0, -105), (200, 70), "StoreController",
                          no_store_ok_method)]),
    ]


def screen_fades():
    """The dark covers a store screen fades out of and into."""
    return [
        obj("fadeOutGO", [rect(None, None, None, stretch=True), image("#000000c0", raycast=False)], active=False),
        obj("fadeInGO", [rect(None, None, None, stretch=True), image("#000000c0", raycast=False)]),
    ]


# The objects both store layouts give their controller by the same path: the totals' counters and
# the pop-ups (purchase dialog, buy dialogue, fades) with the music and click sound.
SHARED_CONTROLLER_FIELDS = {
    "totalCashText": "StoreCanvas/CashPanel/totalCashText",
    "accountBullets": "StoreCanvas/BulletsPanel/accountBullets",
    "accountHealthKits": "StoreCanvas/KitsPanel/accountHealthKits",
    "buyDialogue": "PopupCanvas/buyDialogue",
    "fadeInGO": "PopupCanvas/fadeInGO", "fadeOutGO": "PopupCanvas/fadeOutGO",
    "BGmusic": "BGmusic", "buttonClick": "click",
    "IAP_InfoBox": "PopupCanvas/IAP_InfoBox",
    "processingRequest": "PopupCanvas/IAP_InfoBox/IAP_InfoBoxBox/processingRequest",
    "InitializeFailedGO": "PopupCanvas/IAP_InfoBox/IAP_InfoBoxBox/InitializeFailedGO",
    "purchaseDoneGO": "PopupCanvas/IAP_InfoBox/IAP_InfoBoxBox/purchaseDoneGO",
    "purchaseCancelledGO": "PopupCanvas/IAP_InfoBox/IAP_InfoBoxBox/purchaseCancelledGO",
    "NoPlayservicesErrorGO": "PopupCanvas/NoPlayservicesErrorGO",
}


def account_panels():
    """The player's bullets, kits and coins at the top right, as both store layouts show them."""
    return [
        panel("BulletsPanel", (1, 1), (-420, -40), (112, 56), "#ffffffc0", [
            obj("BulletsIcon", [rect((0.5, 0.5), (-32, 0), (40, 40)), image("#ffffff", "icon_bullet", False)]),
            label("accountBullets", "25", "", (0.5, 0.5), (18, 0), (64, 44), 24, CREAM)]),
        panel("KitsPanel", (1, 1), (-300, -40), (112, 56), "#ffffffc0", [
            obj("KitsIcon", [rect((0.5, 0.5), (-32, 0), (40, 40)), image("#ffffff", "icon_health", False)]),
            label("accountHealthKits", "10", "", (0.5, 0.5), (18, 0), (64, 44), 24, CREAM)]),
        panel("CashPanel", (1, 1), (-130, -40), (220, 60), "#ffffffd0", [
            obj("CoinIcon", [rect((0.5, 0.5), (-78, 0), (46, 46)), image("#ffffff", "icon_coin", False)]),
            label("totalCashText", "0", "", (0.5, 0.5), (22, 0), (150, 50), 30, GOLD, "Left")]),
    ]


def write(scene, path):
    with open(os.path.join(ROOT, "content", "scenes", path), "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---- the carousel store ----------------------------------------------------------------------------
STAND_X = -0.45  # the stand sits left of centre, between the category column and the details panel


def stand_group(name, card_texture, plane_name, models, model_name, active, extra_children=(), scale=1.0):
    plane = obj(plane_name, [{"type": "MeshRenderer", "fields": {"mesh": "store_card", "texture": card_texture}},
                             {"type": "Animation", "fields": {"clips": ["StoreGunSelectionAnimation"],
                                                              "playAutomatically": False}}],
                position=[0, 0.05, 0.9])
    kids = [plane]
    for i, mesh in enumerate(models):
        kids.append(obj(f"{model_name}{i}", [{"type": "MeshRenderer", "fields": {"mesh": mesh}},
                                             {"type": "ItemTurntable", "fields": {"degreesPerSecond": 35}}],
                        active=(i == 0), position=[0, 0, 0], rotation=[6, 210, 0], scale=[scale] * 3))
    return obj(name, [], kids + list(extra_children), active=active, position=[STAND_X, 0, 0])


def gun_specs_canvas():
    rows = []
    names = [("DAMAGE", "伤害"), ("RANGE", "射程"), ("ACCURACY", "精准度"), ("MAX ZOOM", "最大倍镜"), ("RELOAD", "装弹")]
    keys = ["starsOfDamage", "starsOfRange", "starsOfAccuracy", "starsOfMaxZoom", "starsOfReload"]
    for r, ((en, zh), key) in enumerate(zip(names, keys)):
        y = 62 - r * 40
        stars = []
        for s in range(5):
            x = -250 + s * 40
            stars.append(obj(f"StarOff{r}{s}", [rect((1, 0.5), (x, y), (34, 34)), image("#ffffff", "star_off", False)]))
            stars.append(obj(f"{key}{s}", [rect((1, 0.5), (x, y), (34, 34)), image("#ffffff", "star_on", False)]))
        rows.append(obj(f"GunSpec{r}", [rect(None, None, None, stretch=True)],
                        [label(f"GunSpecLabel{r}", en, zh, (1, 0.5), (-385, y), (170, 36), 21, GREY, "Left")] + stars))
    return canvas("GunSpecsCanvas", 1, rows)


def store_scene():
    n_guns = len(GUNS)
    controller_fields = {
        **SHARED_CONTROLLER_FIELDS,
        "gunsTexture": ["store_card_weapons"] * n_guns,
        "priceOfGunItems": [g["price"] for g in GUNS],
        "gunsNames": [g["name"] for g in GUNS],
        "Weapons3D_GO": [f"WeaponsTab/Weapon{i}" for i in range(n_guns)],
        "GunSpecsTotal": [f"WeaponsTab/GunSpecsCanvas/GunSpec{r}" for r in range(5)],
        "armourTexture": ["store_card_armour"] * len(ARMOUR),
        "priceOfArmourItems": [a["price"] for a in ARMOUR],
        "armourNames": [a["name"] for a in ARMOUR],
        "armourDetailText": [a["en"] for a in ARMOUR],
        "armourChineseDetailText": [a["zh"] for a in ARMOUR],
        "Armours3D_GO": [f"ArmourTab/Armour{i}" for i in range(len(ARMOUR))],
        "healthKitTexture": ["store_card_kits"] * len(KITS),
        "priceOfHealthKitItems": [k["price"] for k in KITS],
        "giveHealthKits": [k["give"] for k in KITS],
        "healthKitNames": [k["en"] for k in KITS],
        "healthChineseKitNames": [k["zh"] for k in KITS],
        "healthKitDetailText": [k["den"] for k in KITS],
        "healthChineseKitDetailText": [k["dzh"] for k in KITS],
        "HealthKits3D_GO": [f"HealthKitTab/HealthKit{i}" for i in range(len(KITS))],
        "bulletsTexture": ["store_card_bullets"] * len(BULLETS),
        "priceOfBulletsItems": [b["price"] for b in BULLETS],
        "giveBullets": [b["give"] for b in BULLETS],
        "bulletsNames": [b["en"] for b in BULLETS],
        "bulletsChineseNames": [b["zh"] for b in BULLETS],
        "bulletsDetailText": [b["den"] for b in BULLETS],
        "bulletsChineseDetailText": [b["dzh"] for b in BULLETS],
        "BulletsPack3D_GO": [f"BulletsTab/Bullets{i}" for i in range(len(BULLETS))],
        "coinsTexture": ["store_card_coins"] * len(COINS),
        "priceOfCoinsItems": [c["price"] for c in COINS],
        "coinsInPack": [c["coins"] for c in COINS],
        "coinsNames": [c["en"] for c in COINS],
        "coinsChineseNames": [c["zh"] for c in COINS],
        "coinsDetailText": [c["den"] for c in COINS],
        "coinsChineseDetailText": [c["dzh"] for c in COINS],
        "CoinsPack3D_GO": [f"CoinsTab/Coins{i}" for i in range(len(COINS))],
        "weaponsTabGO": "WeaponsTab", "armourTabGO": "ArmourTab", "healthKitTabGO": "HealthKitTab",
        "bulletTabGO": "BulletsTab", "coinsTabGO": "CoinsTab",
        "gunPlaneGO": "WeaponsTab/gunPlaneGO", "armourPlaneGO": "ArmourTab/armourPlaneGO",
        "healthKitPlaneGO": "HealthKitTab/healthKitPlaneGO", "bulletsPlaneGO": "BulletsTab/bulletsPlaneGO",
        "coinsPlaneGO": "CoinsTab/coinsPlaneGO",
        "SelectorGO": "StoreCanvas/CategoryPanel/SelectorGO",
        "priceTag": "StoreCanvas/DetailsPanel/priceImage/priceTag",
        "nameText": "StoreCanvas/DetailsPanel/nameText",
        "detailText": "StoreCanvas/DetailsPanel/detailText",
        "priceImage": "StoreCanvas/DetailsPanel/priceImage",
        "coinsTex": "StoreCanvas/DetailsPanel/priceImage/coinsTex",
        "cashTex": "StoreCanvas/DetailsPanel/priceImage/cashTex",
        "buyBtn": "StoreCanvas/DetailsPanel/buyBtn",
        "lockGO": "StoreCanvas/lockGO",
        "purchasedTag": "StoreCanvas/DetailsPanel/purchasedTag",
        "EquippedTag": "StoreCanvas/DetailsPanel/EquippedTag",
        "newPurchasedTag": "StoreCanvas/DetailsPanel/newPurchasedTag",
        "DailyRewardButton": "StoreCanvas/DailyRewardButton",
        "FireWorksGO": "PopupCanvas/FireWorksGO",
    }
    for i, g in enumerate(GUNS):
        controller_fields[f"Gun{i}SpecStars"] = g["stars"]
    for key in ["starsOfDamage", "starsOfRange", "starsOfAccuracy", "starsOfMaxZoom", "starsOfReload"]:
        r = ["starsOfDamage", "starsOfRange", "starsOfAccuracy", "starsOfMaxZoom", "starsOfReload"].index(key)
        controller_fields[key] = [f"WeaponsTab/GunSpecsCanvas/GunSpec{r}/{key}{s}" for s in range(5)]

    tag_pop = {"type": "Animator", "fields": {"states": [{"name": "Pop", "clip": "StoreTagPop"}], "defaultState": "Pop"}}
    tag_anim = {"type": "Animation", "fields": {"clips": ["StoreTagPop"], "playAutomatically": False}}

    # ---- 3D stand ----
    stands = [
        stand_group("WeaponsTab", "store_card_weapons", "gunPlaneGO", [f"store_rifle_{i}" for i in range(5)], "Weapon",
                    True, [gun_specs_canvas()], scale=1.5),
        stand_group("ArmourTab", "store_card_armour", "armourPlaneGO", [f"store_vest_{i}" for i in range(5)], "Armour",
                    False, scale=0.75),
        stand_group("HealthKitTab", "store_card_kits", "healthKitPlaneGO", [f"store_kit_{i}" for i in range(3)],
                    "HealthKit", False, scale=1.3),
        stand_group("BulletsTab", "store_card_bullets", "bulletsPlaneGO", [f"store_ammo_{i}" for i in range(3)], "Bullets",
                    False, scale=1.2),
        stand_group("CoinsTab", "store_card_coins", "coinsPlaneGO", [f"store_coins_{i}" for i in range(3)], "Coins", False,
                    scale=1.2),
    ]

    # ---- top bar ----
    top = [
        button("BackButton", "BACK", "返回", (0, 1), (95, -40), (160, 60), "StoreController", "BackToMainMenu", font=26),
        panel("DailyRewardLocked", (0, 1), (300, -40), (200, 60), "#606060c0"),
        obj("DailyRewardButton", [rect((0, 1), (300, -40), (200, 60)), dict(image("#ffffff", "button"), enabled=False),
                                  {"type": "Button", "enabled": False, "fields": {"onClick": [
                                      {"target": "StoreController", "method": "DailyRewardedVideo"},
                                      {"target": "StoreCanvas/DailyRewardButton", "method": "ShowRewardBasedVideo"}]}},
                                  {"type": "PrioritizedRewardedVideo_DailyReward", "fields": {
                                      "rewardedVideoUnitID": "daily_reward", "DailyRewardButton": "StoreCanvas/DailyRewardButton",
                                      "ErrorText": "PopupCanvas/ErrorText"}},
                                  {"type": "DateTimeCalculator"}],
            [label("DailyRewardLabel", "DAILY +1000", "每日奖励 +1000", (0.5, 0.5), (0, 0), (200, 60), 22)]),
        obj("FreeCoins", [rect((0, 1), (515, -40), (200, 60)), {"type": "CanvasGroup", "fields": {"interactable": False}},
                          image("#ffffff", "button"),
                          {"type": "Button", "fields": {"onClick": [{"target": "StoreCanvas/FreeCoins",
                                                                     "method": "RewardedVideo_CAll_FreeCoins"}]}},
                          {"type": "VideoManager", "fields": {
                              "FreeCoinsButtonText": "StoreCanvas/FreeCoins/FreeCoinsButtonText",
                              "priceTxt": "StoreCanvas/FreeCoins/priceTxt",
                              "VideoButtonFreeCoins": "StoreCanvas/FreeCoins",
                              "ErrorText": "PopupCanvas/ErrorText", "FireWorksGO": "PopupCanvas/FireWorksGO"}}],
            [label("FreeCoinsTitle", "FREE +5000", "免费 +5000", (0.5, 0.5), (0, 13), (190, 30), 21, GOLD),
             label("FreeCoinsButtonText", "WATCH VIDEO", "", (0.5, 0.5), (-38, -14), (120, 26), 14, CREAM),
             label("priceTxt", "", "", (0.5, 0.5), (58, -14), (76, 26), 17, CREAM)]),
        *account_panels(),
    ]

    # ---- category column ----
    cats = [obj("SelectorGO", [rect((0.5, 0.5), (0, SELECTOR_Y[0]), (222, 94)), image(GOLD, "panel", False)])]
    methods = ["WeaponsClicked", "ArmourClicked", "HealthKitClicked", "BulletsClicked", "CoinsClicked"]
    lit_names = ["weaponsTabGOSelected", "armourTabGOSelected", "healthKitTabGOSelected", "bulletTabGOSelected",
                 "coinsTabGOSelected"]
    icons = ["icon_scope", "icon_scope", "icon_health", "icon_bullet", "icon_coin"]
    for i, ((en, zh), m, lit, icon) in enumerate(zip(CATEGORIES, methods, lit_names, icons)):
        y = SELECTOR_Y[i]
        cats.append(obj(f"{m[:-7]}Button", [rect((0.5, 0.5), (0, y), (206, 82)), image("#ffffff", "button"),
                                            {"type": "Button", "fields": {"onClick": [{"target": "StoreController", "method": m}]}}],
                        [obj(f"{m[:-7]}Icon", [rect((0.5, 0.5), (-72, 0), (44, 44)), image("#ffffff", icon, False)]),
                         label(f"{m[:-7]}Label", en, zh, (0.5, 0.5), (22, 0), (150, 60), 22),
                         obj(lit, [rect((0.5, 0.5), (0, 0), (206, 82)), image("#ffe08040", "panel", False)],
                             active=(i == 0))]))
    category_panel = panel("CategoryPanel", (0, 0.5), (132, -35), (238, 540), "#ffffffb0", cats)

    # ---- details panel ----
    buy_states = [
        button("buyBtn", "BUY", "购买", (0.5, 0.5), (0, -175), (230, 74), "StoreController", "buyButtonPressed", font=32),
        button("purchasedTag", "EQUIP", "装备", (0.5, 0.5), (0, -175), (230, 74), "StoreController", "SelectBtnClicked",
               font=32, color="#a0d0ff", extra=[tag_anim, tag_pop], active=False),
        obj("EquippedTag", [rect((0.5, 0.5), (0, -175), (230, 74)), image("#60c060", "panel", False), tag_anim, tag_pop],
            [label("EquippedTagLabel", "EQUIPPED", "已装备", (0.5, 0.5), (0, 0), (230, 74), 30, "#e0ffe0")], active=False),
        obj("newPurchasedTag", [rect((0.5, 0.5), (0, -175), (230, 74)), image("#d0a040", "panel", False), tag_anim, tag_pop],
            [label("newPurchasedTagLabel", "PURCHASED", "已购买", (0.5, 0.5), (0, 0), (230, 74), 28, "#fff0c0")],
            active=False),
    ]
    details = panel("DetailsPanel", (1, 0.5), (-255, -10), (470, 440), "#ffffffd0", [
        label("nameText", "", "", (0.5, 0.5), (0, 180), (440, 56), 34, GOLD),
        panel("priceImage", (0.5, 0.5), (0, 125), (250, 56), "#ffffffff", [
            obj("coinsTex", [rect((0.5, 0.5), (-90, 0), (42, 42)), image("#ffffff", "icon_coin", False)]),
            obj("cashTex", [rect((0.5, 0.5), (-90, 0), (46, 46)), image("#ffffff", "icon_cash", False)], active=False),
            label("priceTag", "", "", (0.5, 0.5), (20, 0), (170, 48), 30, CREAM)]),
        label("detailText", "", "", (0.5, 0.5), (0, -5), (420, 170), 24, CREAM, wrap=True),
    ] + buy_states)

    # ---- moves, lock, ways out ----
    moves = [
        button("PreviousButton", "<", "", (0, 0.5), (292, -10), (64, 110), "StoreController", "PreviousGun", font=52),
        button("NextButton", ">", "", (1, 0.5), (-528, -10), (64, 110), "StoreController", "NextGun", font=52),
        obj("lockGO", [rect((0.39, 0.5), (0, 150), (64, 64)), image("#ffffff", "icon_lock", False)]),
        button("OperationsButton", "OPERATIONS", "特别行动", (1, 0), (-520, 48), (250, 70), "StoreController", "LoadLevel",
               arg="OperationsSelect", font=26),
        button("ContinueButton", "CONTINUE", "继续", (1, 0), (-200, 48), (300, 76), "StoreController",
               "LevelSelectionLoad", font=34),
        button("ListViewButton", "LIST VIEW", "列表", (0, 0), (340, 40), (150, 50), "StoreController", "LoadLevel",
               arg="StoreList", font=20),
    ]
    store_canvas = canvas("StoreCanvas", 0, top + [category_panel, details] + moves)

    # ---- popups ----
    popups = [
        *purchase_popups("HideNoPlayservicesError"),
        dialog("ErrorText", "NO VIDEO AVAILABLE", "暂无视频", "No video could be played. You got no reward this time.",
               "无法播放视频，本次没有奖励。", [
                   button("ErrorTextOk", "OK", "确定", (0.5, 0.5), (0, -105), (200, 70), "StoreCanvas/DailyRewardButton",
                          "HideErrorText")]),
        obj("FireWorksGO", [rect((0.5, 0.5), (0, 240), (600, 80)), text_comp("+ COINS!", 48, GOLD),
                            localized("+ COINS!", "金币到账！")], active=False),
        *screen_fades(),
    ]
    popup_canvas = canvas("PopupCanvas", 10, popups)

    return {"name": "Store", "objects": [
        obj("StoreController", [{"type": "StoreController", "fields": controller_fields},
                                {"type": "AudioSource", "fields": {"loop": False, "volume": 1}}]),
        # One menu music: the copy carried over from the main menu plays on, this one gives way.
        obj("BGmusic", [{"type": "AudioSource", "fields": {"clip": "music_menu", "loop": True, "volume": 0.5}},
                        {"type": "BGMusicLevel1n2"}],
            active=False),
        obj("AdCall", [{"type": "AddADManager"}, {"type": "Add30AD", "fields": {"showTime": 30}}]),
        obj("StoreCamera", [{"type": "Camera", "fields": {"fieldOfView": 38, "clearFlags": 1, "background": "#1c2620"}},
                            {"type": "StoreCameraFit", "fields": {"horizontalFieldOfView": 60}}],
            position=[0, 0.1, -3.2]),
        obj("Sun", [{"type": "Light", "fields": {"intensity": 1.1}}], rotation=[35, -30, 0]),
    ] + stands + [store_canvas, popup_canvas]}


if __name__ == "__main__":
    write(store_scene(), "Store.json")
