// The mission briefing, typed letter by letter over the binocular intro.
//
// TyperEffectLevel3 types up to three pages (the first one is the mission's briefing in the
// player's language, put there by the mission setup), starts one voice prompt per page and,
// when the last page is typed, ends the intro through its skip button's SkipAnimation. Before
// that it switches the binocular camera object off and on again (`binocularCameraGO`, optional):
// that is how the camera's BinocularCameraScript learns the intro was watched to its end.
// A page that is empty ends the briefing like the last one, so a one-page briefing still ends
// the intro by itself.
//
// TyperEffect types one fixed English briefing in three pages and then hides its canvas.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class TyperEffect : public eng::Component {
public:
    float letterPause = 0.2f;
    std::string textAdded;
    eng::ObjectRef AllText, canvas;
    std::string message;

    /// The briefing it types, and the texts that close its three pages.
    static const char* const kBriefing;
    static const char* const kPageEnds[3];

    void onEnable() override;
    void offit();

private:
    bool enabledOnce_ = false;
};

class TyperEffectLevel3 : public eng::Component {
public:
    float letterPause = 0.2f;
    std::string textAdded;
    eng::ObjectRef AllText, canvas;
    std::string message, message1, message2, message3;
    float stopTimerTyperMsgEnd = 1;
    std::vector<eng::ObjectRef> voicePrompts;
    int vpNum = 1;
    eng::ObjectRef MusicBGBinocularAnim, BinocAnimationSkipButtonGO, binocularCameraGO;

    /// Typing starts with the scene's first frame, once the mission setup has put its briefing in.
    void onStart() override;
    void starttypingSound();
    void CallAgain();
    void offit();

private:
    void typeText();
};
