// Small effect pieces mission scenes put on effect objects: enemy fire striking around the
// player's hide-out, objects that leave other objects behind when removed, effects that remove
// themselves after a time, a spray that starts and stops at random times. None keeps state beyond
// its own object.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"

/// Strikes around the hide-out: every random interval from minTimeInterval to maxTimeInterval
/// the first template of AllEffects appears at one of effectPositions (drawn at random), turned
/// as the first of them. The chain ends for good once the mission is paused, over or complete.
class PlayerHideOutEffects : public eng::Component {
public:
    std::vector<eng::TemplateRef> AllEffects;
    std::vector<eng::ObjectRef> effectPositions;
    float minTimeInterval = 1, maxTimeInterval = 3;

    void onStart() override;
    void EffectProduction();
    /// Effects made so far (tests read it).
    int produced = 0;
};

/// When its object is removed, every template appears where the object was, unturned.
class SpawnOnRemoval : public eng::Component {
public:
    std::vector<eng::TemplateRef> templates;
    void onDestroy() override;
};

/// Removes its object once `time` seconds of game time have run out.
class AutoDestroy : public eng::Component {
public:
    float time = 1;
    void onFrame() override;
};

/// Removes its object `lifetime` seconds after it starts; its particle system stops emitting then.
class AutoDestroyParticle : public eng::Component {
public:
    float lifetime = 1;
    void onStart() override;
    void onDestroy() override;
};

/// A spray that starts at a random moment (startTimeMin..startTimeMax s after its start) and stops
/// at another (stopTimeMin..stopTimeMax s), with one of two materials drawn at even odds. A start
/// drawn after the stop never shows.
class SprayTimer : public eng::Component {
public:
    float startTimeMin = 0, startTimeMax = 1, stopTimeMin = 5, stopTimeMax = 10;
    eng::Color firstMaterial{1, 1, 1, 1}, secondMaterial{1, 1, 1, 1};
    double startTime = 0, stopTime = 0, spawnTime = 0;
    bool isReallyOn = false;

    void onStart() override;
    void onFrame() override;

private:
    bool started_ = false;
};
