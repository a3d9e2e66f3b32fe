// Two small components around the player's first shot, and the desktop how-to-play card.
//
// FirstFireHitIssueResolver switches the rifle component on for every object of AllGuns one second
// after it is enabled (a rifle woken in the same frame as the scene would miss its own set-up).
// ActiveAfterFirstFire shows its objects once the first shot has been fired, then removes itself
// 2 s later. HowTo draws the desktop controls card and lets F step through the bullet-time
// camera's presets (after the last one: random presets again); in a mission without that camera
// the card has no F line and F does nothing. The card is for a player at a
// computer (combat/desktop_controls.h): it shows while the fight takes the mouse, for the first
// `showSeconds` of play and again for a few seconds after each F, below the health bar and scaled
// with the screen; on Android it never shows.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class ActionCamera;

class FirstFireHitIssueResolver : public eng::Component {
public:
    std::vector<eng::ObjectRef> AllGuns;
    void onEnable() override;
    void TurnOnGunScript();
};

class ActiveAfterFirstFire : public eng::Component {
public:
    std::vector<eng::ObjectRef> activeThese;
    void onFrame() override;

private:
    bool done_ = false;
};

class HowTo : public eng::Component {
public:
    std::string presetname = "Random Presets";
    float showSeconds = 15;
    static const char* const kText;

    void onGui() override;
    /// What F does: the next preset, or random presets after the last.
    void nextPreset();
    /// The card's lines: the F line and the preset's name only where the mission has a
    /// bullet-time camera ("ActionCamera") for F to change.
    std::string cardText() const;
    /// Whether the card is drawn now.
    bool showing() const { return showing_; }

private:
    ActionCamera* bulletTimeCamera() const;
    float shownFor_ = 0, showUntil_ = 0;
    bool showing_ = false;
};
