#!/usr/bin/env python3
"""Generates content/scenes/LevelSelectionStarter.json: the way back to the mission choice from a
mission's controls dialog. It covers the screen with a short "loading" look and opens the mission
screen, so the player lands where missions are chosen.

Run from the repository root: python3 tools/scenes/level_selection_starter.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from ui import INK, image, label, obj, stretch, write  # noqa: E402


def scene():
    camera = obj("Main Camera", [{"type": "Camera", "fields": {"fieldOfView": 60}}])
    camera["tag"] = "MainCamera"
    return {"name": "LevelSelectionStarter", "objects": [
        camera,
        obj("Loader", [{"type": "SplashLoadScene", "fields": {
            "loadTimer": 0.6, "SceneName": "MissionSelection", "faderBlackGO": "LoaderCanvas/faderBlackGO"}}]),
        obj("LoaderCanvas", [{"type": "Canvas", "fields": {"sortingOrder": 0, "matchWidthOrHeight": 1}}, stretch()], [
            obj("Backdrop", [stretch(), image("#16201a")]),
            label("LoadingTitle", "LOADING", (0, 0), (600, 60), 40, INK, zh="加载中"),
            obj("faderBlackGO", [stretch(), image("#000000c0")], active=False),
        ]),
    ]}


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    write(os.path.join(root, "content", "scenes", "LevelSelectionStarter.json"), scene())
