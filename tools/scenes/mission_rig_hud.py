#!/usr/bin/env python3
"""Puts the heads-up display's zoom slider and health and armour bars into
content/templates/MissionRig.json, drawn to read at a glance on a phone and a tablet:

- the zoom slider ("Slider", at the left edge where mission_rig_help.py places it): a groove with
  a tick per zoom step ("slider_track"), its fill inset in the groove, and "handleRect", the
  grip that stands where the zoom is ("slider_knob"), wider than the groove so a thumb finds it;
- the health bar with the red cross ("HealthIcon", "icon_health") at its left and its percentage
  at its right;
- the armour bar (shown only when a vest is worn) with a shield ("ArmourIcon", "icon_armour") at
  its left, and at its right the number of hits the vest still takes ("armourHealthText"), in the
  health percentage's column and size; both bars' dark backs reach under their texts;
- the health-kit button ("healthIncreaserBtn") and the hand that points at it ("HandHelp") low at
  the left, clear of the zoom slider on the widest phone;
- small dark backs under the zoom text ("ZoomValueBack") and the kit count ("noOfKitsBack").

Only these objects are rewritten; run it again after changing them, then mission_rig_help.py
keeps the slider where the tutorial's hand points.
Run from the repository root: python3 tools/scenes/mission_rig_hud.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import rig_file  # noqa: E402
from rig_file import component, find  # noqa: E402
from ui import image, obj, rect  # noqa: E402

BAR_X = 214          # the bars' centre from the left edge; they are 296 wide
ICON_X = 36          # the icons' centre, left of the bars
TEXT_X = BAR_X + 155  # the texts' left edge, right of the bars
# The bars' dark backs reach under their texts too, so "100%" and the armour's count read over a
# bright sky or snow.
BACK_LEFT, BACK_RIGHT = BAR_X - 150, TEXT_X + 80
BACK_X, BACK_W = (BACK_LEFT + BACK_RIGHT) / 2, BACK_RIGHT - BACK_LEFT
HEALTH_Y, ARMOUR_Y = -40, -78
ICON = 36
ARMOUR_BLUE = "#9fd0ff"
# The health-kit button low at the left, clear of the zoom slider's foot (and its grip at zero) on
# the widest phone; the hand that points at it in its mission stands to its right.
KIT_AT, KIT_SIZE = (135, 100), 100
KIT_HAND_AT = (KIT_AT[0] + 95, KIT_AT[1])


def place(node, pos, size, anchor=(0, 1)):
    component(node, "RectTransform")["fields"].update(
        {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)})


def slider(canvas):
    s = find(canvas, "Slider")
    component(s, "Image")["fields"] = {"color": "#ffffff", "sprite": "slider_track"}
    component(s, "Slider")["fields"]["handleRect"] = "Canvas/Slider/handleRect"
    fill = obj("SliderFill", [rect((0, 0), (0, 0), (-16, 0), anchor_max=(1, 1)), image("#e8c870b0", raycast=False)])
    # The handle's anchors are set by the slider (its value along the groove); only its size counts.
    knob = obj("handleRect", [rect((0.5, 0), (0, 0), (60, 38)), image("#ffffff", "slider_knob", raycast=False)])
    s["children"] = [fill, knob]


def bars(canvas):
    health_bg, health = find(canvas, "HealthBarBG"), find(canvas, "HealthBar")
    place(health_bg, (BACK_X, HEALTH_Y), (BACK_W, 26))
    place(health, (BAR_X, HEALTH_Y), (296, 22))
    health_bg["children"] = [obj("HealthIcon", [rect((0.5, 0.5), (ICON_X - BACK_X, 0), (ICON, ICON)),
                                                image("#ffffff", "icon_health", raycast=False)])]
    place(find(canvas, "HealthText"), (TEXT_X + 40, HEALTH_Y), (80, 30))

    armour_bg, armour = find(canvas, "ArmourBarBG"), find(canvas, "ArmourBarFG")
    place(armour_bg, (BACK_X, ARMOUR_Y), (BACK_W, 22))
    place(armour, (BAR_X, ARMOUR_Y), (296, 18))
    count = find(armour_bg, "armourHealthText")
    place(count, (TEXT_X + 40 - BACK_X, 0), (80, 30), anchor=(0.5, 0.5))
    count_text = component(count, "Text")["fields"]
    count_text.update({"fontSize": 22, "alignment": "Left", "verticalAlignment": "Middle", "color": ARMOUR_BLUE})
    icon = obj("ArmourIcon", [rect((0.5, 0.5), (ICON_X - BACK_X, 0), (ICON, ICON)),
                              image("#ffffff", "icon_armour", raycast=False)])
    armour_bg["children"] = [icon, count]


def backed(parent, name, back_name, size):
    """Puts a small dark back right before the text `name` among `parent`'s children, in its
    place and `size`, so the text reads over sand, snow and sky."""
    kids = [c for c in parent["children"] if c["name"] != back_name]
    text = next(c for c in kids if c["name"] == name)
    r = dict(component(text, "RectTransform")["fields"])
    back = obj(back_name, [{"type": "RectTransform", "fields": dict(r, sizeDelta=list(size))},
                           image("#202020b0", raycast=False)])
    i = kids.index(text)
    parent["children"] = kids[:i] + [back] + kids[i:]


def kit(canvas):
    button = find(canvas, "healthIncreaserBtn")
    place(button, KIT_AT, (KIT_SIZE, KIT_SIZE), anchor=(0, 0))
    place(find(canvas, "HandHelp"), KIT_HAND_AT, (90, 90), anchor=(0, 0))
    backed(button, "noOfKits", "noOfKitsBack", (50, 30))


def main():
    rig = rig_file.load()
    canvas = find(rig, "Canvas")
    slider(canvas)
    backed(canvas, "ZoomValueText", "ZoomValueBack", (70, 34))
    bars(canvas)
    kit(canvas)
    rig_file.save(rig)


if __name__ == "__main__":
    main()
