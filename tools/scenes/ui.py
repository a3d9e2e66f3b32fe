"""Small builders of canvas objects for the scene generators of the menus.

Every builder returns the JSON object of one scene object; children are passed as a list. Sizes
and positions are in reference pixels (1280 x 720); the menus' canvases match the screen height,
so a 4:3 tablet sees 960 x 720 of it: keep everything that must show within 960 wide.
"""

import json

# ---- colours and fonts of the menus --------------------------------------------------------------
INK = "#e8e0c8"
GOLD = "#d0b040"
DIM = "#b8b098"
SHADE = "#000000b0"


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def obj(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def image(color="#ffffff", sprite=None, raycast=None):
    f = {"color": color}
    if sprite:
        f["sprite"] = sprite
    if raycast is not None:
        f["raycastTarget"] = raycast
    return {"type": "Image", "fields": f}


def text_c(text, size=28, color=INK, align="Center", valign="Middle", wrap=False):
    f = {"text": text, "fontSize": size, "alignment": align, "verticalAlignment": valign, "color": color}
    if wrap:
        f["wrap"] = True
    return {"type": "Text", "fields": f}


CHINESE_FONT = "WenQuanYi Micro Hei"


def loc(english, chinese):
    """The pair of a text, shown by the stored language and followed at once when it changes."""
    return {"type": "LocalizationManager", "fields": {"processAt": 1, "change": 0, "englishText": english,
                                                      "chineseText": chinese, "chineseFont": CHINESE_FONT}}


def texts(text, zh, *args, **kw):
    """The text element, and its pair when a Chinese text is given."""
    out = [text_c(text, *args, **kw)]
    if zh:
        out.append(loc(text, zh))
    return out


def label(name, text, pos=(0, 0), size=(400, 50), font=28, color=INK, anchor=(0.5, 0.5), active=True,
          align="Center", wrap=False, valign="Middle", zh=None, pivot=(0.5, 0.5)):
    return obj(name, [rect(anchor, pos, size, pivot=pivot)] + texts(text, zh, font, color, align, valign, wrap),
               active=active)


def calls(*pairs):
    """[(target, method), (target, method, arg)] as a list of bindings."""
    out = []
    for p in pairs:
        b = {"target": p[0], "method": p[1]}
        if len(p) > 2:
            b["arg"] = p[2]
        out.append(b)
    return out


def button(name, text, on_click, pos=(0, 0), size=(300, 90), font=34, anchor=(0.5, 0.5), sprite="button",
           children=None, active=True, interactable=True, zh=None):
    kids = []
    if text is not None:
        kids.append(obj(name + "Label", [stretch()] + texts(text, zh, font)))
    kids += children or []
    b = {"type": "Button", "fields": {"onClick": on_click}}
    if not interactable:
        b["fields"]["interactable"] = False
    return obj(name, [rect(anchor, pos, size), image("#ffffff", sprite), b], kids, active=active)


def icon_button(name, sprite, caption, on_click, pos, size=96, anchor=(0.5, 0.5), caption_font=22, active=True,
                zh=None):
    """A round picture button with its caption below, inside the button so a tap on either counts."""
    kids = []
    if caption:
        kids.append(obj(name + "Label", [rect((0.5, 0), (0, -22), (size + 60, 32))] + texts(caption, zh, caption_font, INK)))
    return obj(name, [rect(anchor, pos, (size, size)), image("#ffffff", sprite),
                      {"type": "Button", "fields": {"onClick": on_click}}], kids, active=active)


def panel(name, size, children, pos=(0, 0), active=True, color="#ffffffff", anchor=(0.5, 0.5)):
    return obj(name, [rect(anchor, pos, size), image(color, "panel")], children, active=active)


def loading_screen(name, shade="#000000e0"):
    """A hidden full-screen loading cover: "LOADING", a bar "LoadingBarBG/LoadingFiller" whose
    fill a loader raises, and "LoadingPercentage"."""
    return obj(name, [stretch(), image(shade)], [
        label("LoadingTitle", "LOADING", (0, 60), (600, 60), 40, INK, zh="加载中"),
        obj("LoadingBarBG", [rect((0.5, 0.5), (0, 0), (600, 28)), image("#ffffff30")], [
            obj("LoadingFiller", [stretch(), {"type": "Image", "fields": {
                "color": "#d0b040", "fillAmount": 0, "fillMethod": 0}}])]),
        label("LoadingPercentage", "0%", (0, -50), (300, 40), 28, INK),
    ], active=False)


def write(path, scene):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")
