// The scene-level ad placement calls, and the cached loader that brings the ad layer's object into
// the first scene.
//
// AddADManager, when created: the first scene of a run finds no "ADManager" object, creates it
// from the built-in template of that name (kept across scene loads) and asks for "HomePage";
// every later scene finds it and asks for "ReturnHomePage". Both with banner flag 0.
//
// Add30AD asks for "Show30s" (banner flag 1) each time `showTime` seconds of game time have
// gathered; game time stands still while the game is paused, so nothing gathers then. It belongs
// on menu screens only: an ad never covers a mission in play.
//
// The placements of the mission itself ("OpenPause", "OpenWin", "OpenLose") are asked for by the
// mission controller at its pause, win and loss.
#pragma once

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"

/// A cache of built-in templates by path: each is loaded once, also when the load finds nothing.
class AssetsManager {
public:
    static AssetsManager& instance();
    eng::TemplateRef GetAsset(const std::string& path);
    int loads() const { return loads_; }
    void clear();

private:
    std::map<std::string, eng::TemplateRef> cache_;
    int loads_ = 0;
};

class AddADManager : public eng::Component {
public:
    static bool shownOnce;  // set 1.5 s after a call; read by nothing
    void onCreate() override;
    void MarkShown();
};

class Add30AD : public eng::Component {
public:
    float addAD = 0;
    float showTime = 30;
    void onFrame() override;
};
