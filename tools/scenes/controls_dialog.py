"""The controls dialog (ControllerSensitivity): touch or game pad, tilt, and sensitivity.

`controls_dialog(name, root, ok_calls, pause_panel=None)` builds the dialog object; `root` is the
path of the dialog object itself inside its scene or template (bindings and fields are paths from
the file's root list).
"""

from ui import (DIM, GOLD, INK, button, calls, image, label, loc, obj, panel, rect, stretch, text_c)

SENSITIVITY_MIN = 0.25
SENSITIVITY_MAX = 2.5


def controls_dialog(name, root, ok_calls, pause_panel=None, active=False, offthese=None, hidden=False,
                    back_to_missions=False):
    """`hidden`: the copy the mission controller drives without showing it (no shade, no box).
    `back_to_missions`: a back button to the mission choice (the dialog before a mission's start)."""
    box = root + "/BaseBox"
    me = root
    fields = {
        "SliderVal": box + "/SliderVal",
        "DeactiveSlider": box + "/DeactiveSlider",
        "GamepadTick": box + "/GamepadButton/GamepadTick",
        "TouchpadTick": box + "/TouchpadButton/TouchpadTick",
        "GamepadButton": box + "/GamepadButton",
        "GamepadConnectedText": box + "/GamepadConnectedText",
        "GamepadDisconnectedText": box + "/GamepadDisconnectedText",
        "GyroToggleButton": box + "/GyroToggleButton",
        "ActiveGYRO_Label": box + "/GyroToggleButton/ActiveGYRO_Label",
        "DeActiveGYRO_Label": box + "/GyroToggleButton/DeActiveGYRO_Label",
        "BaseBox": box,
    }
    if pause_panel:
        fields["PausePanelGO"] = pause_panel
    if offthese:
        fields["OfftheseThings"] = offthese

    def tick(n):
        return obj(n, [rect((1, 1), (-18, -18), (44, 44)), image("#ffffff", "tick")], active=False)

    choice_w, choice_h = 300, 96
    box_children = [
        label("ControlsTitle", "CONTROLS", (0, 222), (600, 56), 40, INK, zh="操作设置"),
        button("TouchpadButton", "TOUCH", calls((me, "SelectTouchpad")), (-170, 130), (choice_w, choice_h), 32,
               children=[tick("TouchpadTick")], zh="触屏"),
        button("GamepadButton", "GAME PAD", calls((me, "SelectGamepad")), (170, 130), (choice_w, choice_h), 32,
               children=[tick("GamepadTick")], zh="手柄"),
        label("GamepadConnectedText", "Game pad connected", (0, 58), (640, 36), 24, GOLD, zh="手柄已连接"),
        label("GamepadDisconnectedText", "No game pad connected: connect one to aim with its sticks", (0, 58),
              (680, 36), 22, DIM, zh="未连接手柄：连接手柄后可用摇杆瞄准"),
        obj("GyroToggleButton", [rect((0.5, 0.5), (0, -6), (520, 64)), image("#ffffff30", "panel"),
                                 {"type": "Toggle", "fields": {"isOn": False,
                                                               "graphic": box + "/GyroToggleButton/GyroCheck/GyroCheckMark",
                                                               "onValueChanged": calls((me, "ToggleGyro"))}}],
            [obj("GyroCheck", [rect((0, 0.5), (40, 0), (44, 44)), image("#ffffff", "panel")],
                 [obj("GyroCheckMark", [rect((0.5, 0.5), (0, 0), (40, 40)), image("#ffffff", "tick")])]),
             obj("ActiveGYRO_Label", [rect((0, 0.5), (300, 0), (440, 50)), text_c("Aim by tilting the device", 26, INK), loc("Aim by tilting the device", "倾斜设备瞄准")]),
             obj("DeActiveGYRO_Label", [rect((0, 0.5), (300, 0), (440, 50)), text_c("This device cannot tilt-aim", 26, DIM), loc("This device cannot tilt-aim", "此设备不能倾斜瞄准")],
                 active=False)], active=False),
        label("SensitivityLabel", "SENSITIVITY", (0, -78), (600, 40), 28, INK, zh="灵敏度"),
        obj("SliderVal", [rect((0.5, 0.5), (0, -128), (520, 48)), image("#00000080", "panel"),
                          {"type": "Slider", "fields": {"minValue": SENSITIVITY_MIN, "maxValue": SENSITIVITY_MAX,
                                                        "value": 1.0, "direction": 0,
                                                        "fillRect": box + "/SliderVal/SliderFill",
                                                        "handleRect": box + "/SliderVal/handleRect"}}],
            [obj("SliderFill", [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)), image("#d0b040c0")]),
             obj("handleRect", [rect((0, 0.5), (0, 0), (40, 64)), image("#ffffff", "button")])]),
        obj("DeactiveSlider", [rect((0.5, 0.5), (0, -128), (520, 48)), image("#ffffff30", "panel")],
            [obj("DeactiveSliderLabel", [stretch(), text_c("Tilt aims: no sensitivity", 22, DIM), loc("Tilt aims: no sensitivity", "倾斜瞄准不使用灵敏度")])], active=False),
        label("SlowLabel", "slow", (-300, -128), (80, 40), 22, DIM, zh="慢"),
        label("FastLabel", "fast", (300, -128), (80, 40), 22, DIM, zh="快"),
        button("ControlsOKButton", "OK", ok_calls, (0, -214), (260, 84), 34, zh="确定"),
    ]
    if back_to_missions:
        box_children.append(button("ControlsBackButton", "MISSIONS", calls((me, "BackToLevelselction")), (-280, -214),
                                   (200, 72), 24, zh="选择任务"))
    return obj(name, [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
                      image("#00000000" if hidden else "#000000a0", raycast=not hidden),
                      {"type": "ControllerSensitivity", "fields": fields}],
               [panel("BaseBox", (820, 560), box_children, active=not hidden)], active=active)
