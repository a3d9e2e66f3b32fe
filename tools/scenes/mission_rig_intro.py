#!/usr/bin/env python3
"""Puts the binocular intro into content/templates/MissionRig.json, so every mission opens with
it: the intro camera sweeping over the area, the binocular overlay, the typed briefing with its
typing sound, voice prompts and music, and the skip button. The gameplay objects of the rig (the
player, the in-play canvas, the rifle functions, the mission controller) start switched off; the
intro switches them on when it ends. Only the "Intro" object and those four switches are
rewritten; run it again after changing the intro.

A mission sets its own camera points ("Intro/BinocCamera", IntroCameraPath) and its briefing
(its MissionSetup's MissionTextGO is "MissionRig/Intro/BinocularCanvas/BriefingText").

Run from the repository root: python3 tools/scenes/mission_rig_intro.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import rig_file  # noqa: E402
from ui import INK, button, calls, image, label, obj, rect, stretch, text_c  # noqa: E402

INTRO = "Intro"
CANVAS = INTRO + "/BinocularCanvas"
SKIP = CANVAS + "/SkipButton"
TEXT = CANVAS + "/BriefingText"
CAMERA = INTRO + "/BinocCamera"
HINT = CANVAS + "/SkipHint"
GAMEPLAY = ["Player", "Canvas", "ImpFunctions", "GameController"]


def sound(name, clip, loop, volume, active=True):
    return obj(name, [{"type": "AudioSource", "fields": {"clip": clip, "loop": loop, "volume": volume,
                                                         "playOnEnable": True}}], active=active)


def intro():
    skip_fields = {
        "player": "Player", "GOplayer": "Player", "canvas": "Canvas", "GOMaincanvas": "Canvas",
        "BinocularCanvas": CANVAS, "AnimBGSound": INTRO + "/AnimBGSound", "typingSoundGO": INTRO + "/typingSoundGO",
        "GOimpFunctions": "ImpFunctions", "GOgameController": "GameController",
        "BinocCamera": CAMERA, "firstTimeCheckerGO": "firstTimeCheckerGO",
        "radioSoundsGO": [INTRO + "/RadioChatter1", INTRO + "/RadioChatter2"],
    }
    skip = button("SkipButton", "SKIP", calls((SKIP, "SkipAnimation")), pos=(-110, -60), size=(180, 72),
                  font=30, anchor=(1, 1), zh="跳过")
    skip["components"] += [{"type": "BinocAnimSkipBtn", "fields": skip_fields},
                           {"type": "SkipButtonVisibility", "fields": {}}]
    typer = {"type": "TyperEffectLevel3", "fields": {
        "letterPause": 0.05, "AllText": TEXT, "canvas": CANVAS, "message1": "", "message2": "", "message3": "",
        "stopTimerTyperMsgEnd": 1,
        "voicePrompts": [INTRO + "/VoicePrompt1", INTRO + "/VoicePrompt2", INTRO + "/VoicePrompt3"],
        "MusicBGBinocularAnim": INTRO + "/AnimBGSound", "BinocAnimationSkipButtonGO": SKIP,
        "binocularCameraGO": CAMERA}}
    briefing = obj("BriefingText", [rect((0.5, 0), (0, 30), (900, 180), pivot=(0.5, 0)),
                                    text_c("", 30, INK, "Left", "Upper", wrap=True), typer])
    # 900 wide: the whole briefing stays on a 4:3 tablet, which sees 960 of the 1280 reference width.
    shade = obj("BriefingShade", [rect((0.5, 0), (0, 20), (940, 200), pivot=(0.5, 0)), image("#00000090")])
    # Under the skip button, fading in once the player has had a few seconds to look around.
    hint = label("SkipHint", "Press SKIP to take position", pos=(-200, -118), size=(360, 36), font=22,
                 color="#ffffffff", anchor=(1, 1), align="Right", zh="按“跳过”进入阵地")
    hint["components"].append({"type": "TextFaderScript", "fields": {
        "TextGO": HINT, "alphaValStart": 0, "fadingSpeed": 0.8, "timerOfFadeStart": 4}})
    canvas = obj("BinocularCanvas", [{"type": "Canvas", "fields": {"sortingOrder": 40}}, stretch()], [
        obj("BinocularOverlay", [stretch(), image("#ffffff", "binocular_overlay", raycast=False)]),
        shade, briefing, skip, hint])
    # The camera's own intro script: the briefing typed to its end switches the camera off and on
    # again, which marks the mission's intro as watched ("Level" + n + "SkipShow"). The music stays
    # with the typewriter, which plays it only with music on.
    watched = {"type": "BinocularCameraScript", "fields": {
        "player": "Player", "GOplayer": "Player", "canvas": "Canvas", "GOMaincanvas": "Canvas",
        "BinocularCanvas": CANVAS, "typingSoundGO": INTRO + "/typingSoundGO", "GOimpFunctions": "ImpFunctions",
        "GOgameController": "GameController", "firstTimeCheckerGO": "firstTimeCheckerGO"}}
    camera = obj("BinocCamera", [{"type": "Camera", "fields": {"depth": 20, "fieldOfView": 30}},
                                 {"type": "AudioListener"}, watched,
                                 {"type": "IntroCameraPath", "fields": {"points": [[0, 30, -80], [0, 20, -40]],
                                                                        "lookAt": [0, 0, 0], "legSeconds": 7}}])
    return obj(INTRO, [], [
        camera, canvas,
        sound("AnimBGSound", "music_intro", True, 0.5, active=False),
        sound("typingSoundGO", "typewriter", True, 0.5),
        sound("VoicePrompt1", "radio", False, 0.6, active=False),
        sound("VoicePrompt2", "radio", False, 0.6, active=False),
        sound("VoicePrompt3", "radio", False, 0.6, active=False),
        sound("RadioChatter1", "radio", False, 0.4, active=False),
        sound("RadioChatter2", "radio", False, 0.4, active=False),
    ])


def main():
    rig = rig_file.load()
    kids = rig["children"]
    for c in kids:
        if c["name"] in GAMEPLAY:
            c["active"] = False
    at = [i for i, c in enumerate(kids) if c["name"] == INTRO]
    if at:
        kids[at[0]] = intro()  # in its place: the rig's order is the order objects wake in
    else:
        kids.append(intro())
    rig_file.save(rig)


if __name__ == "__main__":
    main()
