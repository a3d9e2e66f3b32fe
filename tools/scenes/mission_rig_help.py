#!/usr/bin/env python3
"""Puts the first-mission touch tutorial into content/templates/MissionRig.json, and the zoom slider
where the tutorial's hand shows it.

- "firstTimeCheckerGO" (off until the intro ends): its FirstTimeChecker shows "Tutorial" a second
  later to a touch player who has not finished the tutorial yet ("FirstTime" absent).
- "Tutorial" (off): GamePlayHelp with its three hands, and "helpBG", a canvas that dims the screen
  while the tutorial holds the game (the hands draw over it).
- The zoom slider and its zoom text sit at the left edge, inside the band the tutorial watches
  (from 0 to 7 % of the width, 20 % to 80 % of the height) on every screen shape: the canvas scales
  by the square root of (width / 1280 x height / 720), so the slider's 60 reference units from the
  edge stay under 7 % of the width down to a 4:3 tablet.

- "ImpFunctions/HowTo": the how-to-play card of a player at a computer (mouse and keys); it draws
  itself only where the mouse plays (never on Android), for the first seconds of play.

Only these objects are rewritten; run it again after changing them.
Run from the repository root: python3 tools/scenes/mission_rig_help.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import rig_file  # noqa: E402
from rig_file import find  # noqa: E402
from ui import image, obj, rect, stretch  # noqa: E402

CHECKER = "firstTimeCheckerGO"
TUTORIAL = "Tutorial"


def tutorial():
    help_fields = {
        "helpHandZoom": "help_hand_zoom", "helpHandAim": "help_hand_aim", "helpHandFire": "help_hand_fire",
        "helpBG": TUTORIAL + "/helpBG", "Sniper": "Player",
    }
    dim = obj("helpBG", [{"type": "Canvas", "fields": {"sortingOrder": 5}}, stretch(),
                         image("#00000060", raycast=False)], active=False)
    return obj(TUTORIAL, [{"type": "GamePlayHelp", "fields": help_fields}], [dim], active=False)


def checker():
    return obj(CHECKER, [{"type": "FirstTimeChecker", "fields": {"checker": TUTORIAL}}], active=False)


def place_left(node, pos, size):
    for comp in node["components"]:
        if comp["type"] == "RectTransform":
            comp["fields"].update({"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": list(pos),
                                   "sizeDelta": list(size)})


def main():
    rig = rig_file.load()
    canvas = find(rig, "Canvas")
    place_left(find(canvas, "Slider"), (40, 40), (44, 280))
    place_left(find(canvas, "ZoomValueText"), (55, 205), (90, 40))
    imp = find(rig, "ImpFunctions")
    imp["children"] = [c for c in imp.get("children", []) if c["name"] != "HowTo"] + [
        obj("HowTo", [{"type": "HowTo", "fields": {}}])]
    kids = [c for c in rig["children"] if c["name"] not in (CHECKER, TUTORIAL)]
    kids += [checker(), tutorial()]
    rig["children"] = kids
    rig_file.save(rig)


if __name__ == "__main__":
    main()
