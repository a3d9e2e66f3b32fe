#!/usr/bin/env python3
"""Builds "StoreList", the list-style store: every item of a category as a card in one row, each
with its own price label and buy button, the mission progress bar and the totals' counters.

    python3 tools/scenes/store_list.py   # rewrites content/scenes/StoreList.json

It sells the catalogue of tools/scenes/store.py, so both layouts always agree.
"""
from store import (ARMOUR, account_panels, BULLETS, CATEGORIES, COINS, CREAM, GOLD, GREY, GUNS, KITS, SHARED_CONTROLLER_FIELDS,
                   button, canvas, dialog, image, label, obj, panel, purchase_popups, rect, screen_fades, text_comp,
                   write)

CARD_W, CARD_H, GAP = 190, 250, 14


def card(prefix, i, title, zh, icon, target_method, price_label, price_icon=None):
    """One row of the list: its background is the buy button; a label and an optional coin icon
    show the price, or the owned and equipped words."""
    kids = [
        obj(f"{prefix}Icon{i}", [rect((0.5, 0.5), (0, 45), (96, 96)), image("#ffffff", icon, False)]),
        label(f"{prefix}Name{i}", title, zh, (0.5, 0.5), (0, -30), (CARD_W - 16, 50), 20, GOLD, wrap=True),
        label(price_label, "", "", (0.5, 0.5), (0, -90), (CARD_W - 20, 40), 24, CREAM),
    ]
    if price_icon:
        kids.append(obj(price_icon, [rect((0.5, 0.5), (-58, -90), (32, 32)), image("#ffffff", "icon_coin", False)]))
    return kids


def row(name, items, prefix, bg_name, icon, method, label_name, icon_name, arg_offset=0):
    n = len(items)
    total = n * CARD_W + (n - 1) * GAP
    cards = []
    for i, it in enumerate(items):
        x = -total / 2 + CARD_W / 2 + i * (CARD_W + GAP)
        title, zh = it
        cards.append(obj(f"{bg_name}{i}",
                         [rect((0.5, 0.5), (x, 0), (CARD_W, CARD_H)), image("#ffffff", "button"),
                          {"type": "Button", "fields": {"onClick": [{"target": "StoreController", "method": method,
                                                                     "arg": i + arg_offset}]}}],
                         card(prefix, i, title, zh, icon, method, f"{label_name}{i}",
                              f"{icon_name}{i}" if icon_name else None)))
    content = obj(name + "Content", [rect((0.5, 0.5), (0, 0), (total, CARD_H))], cards)
    return content


def scene():
    gun_items = [(g["name"], "") for g in GUNS]
    armour_items = [(a["name"], "") for a in ARMOUR]
    kit_items = [(k["en"], k["zh"]) for k in KITS]
    bullet_items = [(b["en"], b["zh"]) for b in BULLETS]
    coin_items = [(c["en"], c["zh"]) for c in COINS]

    def tab(name, content, active, scroll=False):
        comps = [rect((0.5, 0.5), (0, -10), (1100, CARD_H + 10))]
        if scroll:
            comps.append({"type": "ScrollList", "fields": {"content": f"StoreCanvas/{name}/{content['name']}",
                                                           "horizontal": False, "vertical": False}})
        return obj(name, comps, [content], active=active)

    tabs = [
        tab("GunsDetailGO", row("Guns", gun_items, "Gun", "bgWeapon", "icon_scope", "BuyGun", "priceTagweapons",
                                "priceTagweapons2"), True, scroll=True),
        tab("armourTabGO", row("Armours", armour_items, "Armour", "bgArmour", "icon_scope", "BuyArmour",
                               "priceTagArmours", "priceTagArmours2"), False),
        tab("healthKitTabGO", row("Kits", kit_items, "Kit", "bgHealth", "icon_health", "BuyHealthKit", "priceTagHealth",
                                  "priceTagHealth2"), False),
        tab("bulletTabGO", row("Bullets", bullet_items, "Bullet", "bgBullet", "icon_bullet", "BuyBullets",
                               "priceTagBullet", None), False),
        tab("coinsTabGO", row("Coins", coin_items, "Coin", "bgCoins", "icon_coin", "BuyCoins", "priceTagCoins", None),
            False, scroll=True),
    ]

    cat_buttons = []
    names = ["Weapon_Btn_BG", "Armour_Btn_BG", "Healthkit_Btn_BG", "Bullets_Btn_BG", "Coins_Btn_BG"]
    methods = ["WeaponsClicked", "ArmourClicked", "HealthKitClicked", "BulletsClicked", "CoinsClicked"]
    for i, ((en, zh), n, m) in enumerate(zip(CATEGORIES, names, methods)):
        cat_buttons.append(button(n, en, zh, (0.5, 1), (-424 + i * 212, -120), (200, 62), "StoreController", m, font=22))

    top = [
        button("BackButton", "BACK", "返回", (0, 1), (95, -40), (160, 60), "StoreController", "BackSceneClicked", font=26),
        panel("ProgressPanel", (0, 1), (390, -40), (400, 60), "#ffffffc0", [
            label("ProgressLabel", "MISSIONS", "任务进度", (0.5, 0.5), (-130, 0), (120, 40), 18, GREY),
            obj("LevelNumBarBack", [rect((0.5, 0.5), (40, 0), (180, 18)), image("#303030", raycast=False)]),
            obj("LevelNumBar", [rect((0.5, 0.5), (40, 0), (180, 18)),
                                {"type": "Image", "fields": {"color": GOLD, "fillAmount": 0, "fillMethod": 0,
                                                             "raycastTarget": False}}]),
            label("LevelNumTxt", "1", "", (0.5, 0.5), (160, 0), (50, 40), 24, GOLD)]),
        *account_panels(),
    ]
    bottom = [
        button("CarouselButton", "CAROUSEL VIEW", "大图模式", (0, 0), (130, 45), (220, 60), "StoreController", "LoadLevel",
               arg="Store", font=20),
        label("LoadingPercentage", "", "", (0.5, 0), (-60, 45), (120, 40), 24, CREAM),
        obj("LoadingFiller", [rect((0.5, 0), (80, 45), (160, 14)),
                              {"type": "Image", "fields": {"color": GOLD, "fillAmount": 0, "raycastTarget": False}}]),
        button("NextButton", "CONTINUE", "继续", (1, 0), (-200, 48), (300, 76), "StoreController", "NextSceneClicked",
               font=34),
    ]
    flashers = obj("BG_Flasher", [rect(None, None, None, stretch=True), image("#00000080", raycast=False),
                                  {"type": "CounterPanelHider", "fields": {"delay": 3}}], [
        panel("cashFlasher", (0.5, 0.5), (0, 90), (360, 90), "#ffffffff", [
            obj("cashFlasherIcon", [rect((0.5, 0.5), (-120, 0), (60, 60)), image("#ffffff", "icon_coin", False)]),
            label("cashFlusher", "0", "", (0.5, 0.5), (30, 0), (220, 70), 44, GOLD)], active=False),
        panel("healthkitFlasher", (0.5, 0.5), (-100, -20), (180, 80), "#ffffffff", [
            obj("healthkitFlasherIcon", [rect((0.5, 0.5), (-55, 0), (50, 50)), image("#ffffff", "icon_health", False)]),
            label("healthFlusher", "0", "", (0.5, 0.5), (25, 0), (100, 60), 36, CREAM)], active=False),
        panel("bulletsFlasher", (0.5, 0.5), (100, -20), (180, 80), "#ffffffff", [
            obj("bulletsFlasherIcon", [rect((0.5, 0.5), (-55, 0), (50, 50)), image("#ffffff", "icon_bullet", False)]),
            label("bulletsFlusher", "0", "", (0.5, 0.5), (25, 0), (100, 60), 36, CREAM)], active=False),
    ], active=False)

    popups = [
        flashers,
        *purchase_popups("NoInternetMsgDlg"),
        *screen_fades(),
    ]

    fields = {
        **SHARED_CONTROLLER_FIELDS,
        "bgWeapon": [f"StoreCanvas/GunsDetailGO/GunsContent/bgWeapon{i}" for i in range(len(GUNS))],
        "priceTagweapons": [f"StoreCanvas/GunsDetailGO/GunsContent/bgWeapon{i}/priceTagweapons{i}" for i in range(len(GUNS))],
        "priceTagweapons2": [f"StoreCanvas/GunsDetailGO/GunsContent/bgWeapon{i}/priceTagweapons2{i}" for i in range(len(GUNS))],
        "priceOfGunItems": [g["price"] for g in GUNS],
        "bgArmour": [f"StoreCanvas/armourTabGO/ArmoursContent/bgArmour{i}" for i in range(len(ARMOUR))],
        "priceTagArmours": [f"StoreCanvas/armourTabGO/ArmoursContent/bgArmour{i}/priceTagArmours{i}" for i in range(len(ARMOUR))],
        "priceTagArmours2": [f"StoreCanvas/armourTabGO/ArmoursContent/bgArmour{i}/priceTagArmours2{i}" for i in range(len(ARMOUR))],
        "priceOfArmourItems": [a["price"] for a in ARMOUR],
        "bgHealth": [f"StoreCanvas/healthKitTabGO/KitsContent/bgHealth{i}" for i in range(len(KITS))],
        "priceTagHealth": [f"StoreCanvas/healthKitTabGO/KitsContent/bgHealth{i}/priceTagHealth{i}" for i in range(len(KITS))],
        "priceTagHealth2": [f"StoreCanvas/healthKitTabGO/KitsContent/bgHealth{i}/priceTagHealth2{i}" for i in range(len(KITS))],
        "priceOfHealthKitItems": [k["price"] for k in KITS],
        "giveHealthKits": [k["give"] for k in KITS],
        "bgBullet": [f"StoreCanvas/bulletTabGO/BulletsContent/bgBullet{i}" for i in range(len(BULLETS))],
        "priceTagBullet": [f"StoreCanvas/bulletTabGO/BulletsContent/bgBullet{i}/priceTagBullet{i}" for i in range(len(BULLETS))],
        "priceOfBulletsItems": [b["price"] for b in BULLETS],
        "giveBullets": [b["give"] for b in BULLETS],
        "bgCoins": [f"StoreCanvas/coinsTabGO/CoinsContent/bgCoins{i}" for i in range(len(COINS))],
        "priceTagCoins": [f"StoreCanvas/coinsTabGO/CoinsContent/bgCoins{i}/priceTagCoins{i}" for i in range(len(COINS))],
        "priceOfCoinsItems": [c["price"] for c in COINS],
        "coinsInPack": [c["coins"] for c in COINS],
        "buySprite": "button", "equipSprite": "button_pressed", "Buttons_BG": "button",
        "Buttons_BG_Selected": "button_pressed",
        "Weapon_Btn_BG": "StoreCanvas/Weapon_Btn_BG", "Armour_Btn_BG": "StoreCanvas/Armour_Btn_BG",
        "Healthkit_Btn_BG": "StoreCanvas/Healthkit_Btn_BG", "Bullets_Btn_BG": "StoreCanvas/Bullets_Btn_BG",
        "Coins_Btn_BG": "StoreCanvas/Coins_Btn_BG",
        "GunsDetailGO": "StoreCanvas/GunsDetailGO", "armourTabGO": "StoreCanvas/armourTabGO",
        "healthKitTabGO": "StoreCanvas/healthKitTabGO", "bulletTabGO": "StoreCanvas/bulletTabGO",
        "coinsTabGO": "StoreCanvas/coinsTabGO",
        "gunScrollRect": "StoreCanvas/GunsDetailGO", "coinsScrollRect": "StoreCanvas/coinsTabGO",
        "BG_Flasher": "PopupCanvas/BG_Flasher", "cashFlasher": "PopupCanvas/BG_Flasher/cashFlasher",
        "cashFlusher": "PopupCanvas/BG_Flasher/cashFlasher/cashFlusher",
        "healthkitFlasher": "PopupCanvas/BG_Flasher/healthkitFlasher",
        "healthFlusher": "PopupCanvas/BG_Flasher/healthkitFlasher/healthFlusher",
        "bulletsFlasher": "PopupCanvas/BG_Flasher/bulletsFlasher",
        "bulletsFlusher": "PopupCanvas/BG_Flasher/bulletsFlasher/bulletsFlusher",
        "LevelNumBar": "StoreCanvas/ProgressPanel/LevelNumBar", "LevelNumTxt": "StoreCanvas/ProgressPanel/LevelNumTxt",
        "LoadingPercentage": "StoreCanvas/LoadingPercentage", "LoadingFiller": "StoreCanvas/LoadingFiller",
    }
    return {"name": "StoreList", "objects": [
        obj("StoreController", [{"type": "StoreController_Qorv", "fields": fields},
                                {"type": "AudioSource", "fields": {"loop": False, "volume": 1}}]),
        # One menu music: the copy carried over from the main menu plays on, this one gives way.
        obj("BGmusic", [{"type": "AudioSource", "fields": {"clip": "music_menu", "loop": True, "volume": 0.5}},
                        {"type": "BGMusicLevel1n2"}],
            active=False),
        obj("AdCall", [{"type": "AddADManager"}, {"type": "Add30AD", "fields": {"showTime": 30}}]),
        obj("StoreListCamera", [{"type": "Camera", "fields": {"clearFlags": 1, "background": "#1c2620"}}]),
        canvas("StoreCanvas", 0, top + cat_buttons + tabs + bottom),
        canvas("PopupCanvas", 10, popups),
    ]}


if __name__ == "__main__":
    write(scene(), "StoreList.json")
