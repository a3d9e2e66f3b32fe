#!/usr/bin/env python3
"""Puts the controls dialog into content/templates/MissionRig.json, in its three places: the one
a mission opens at its start when a game pad is connected, the one the pause menu opens, and the
hidden copy the mission controller drives to choose touch controls silently. Only those three
objects of the rig are rewritten; run it again after changing the dialog.

Run from the repository root: python3 tools/scenes/mission_rig_dialogs.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import rig_file  # noqa: E402
from controls_dialog import controls_dialog  # noqa: E402
from ui import calls  # noqa: E402

POPUP = "PopupCanvas"


def dialogs():
    start = POPUP + "/StartSensitivityGO"
    pause = POPUP + "/PauseSensitivitySettingGO"
    fake = POPUP + "/FakeControllerSelectionGO"
    return {
        "StartSensitivityGO": controls_dialog("StartSensitivityGO", start, calls((start, "SensitivityOK")),
                                              back_to_missions=True),
        "PauseSensitivitySettingGO": controls_dialog("PauseSensitivitySettingGO", pause,
                                                     calls((pause, "SensitivityOKAtPause")),
                                                     pause_panel="DialogueCanvas/PauseMenu"),
        "FakeControllerSelectionGO": controls_dialog("FakeControllerSelectionGO", fake, [], hidden=True),
    }


def main():
    rig = rig_file.load()
    popup = next(c for c in rig["children"] if c["name"] == POPUP)
    new = dialogs()
    popup["children"] = [new.get(c["name"], c) for c in popup["children"]]
    rig_file.save(rig)


if __name__ == "__main__":
    main()
