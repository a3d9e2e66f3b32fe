// Small helpers the scenes of every part of the game place on their objects: full-screen fades,
// a pulsing button, a growing-and-shrinking button, an object that switches itself off after a
// real-time delay, the first-time help trigger, the scene-start reset, and keep-one-across-scenes
// objects (any object, the desert scenery of some missions, and a one-instance component base).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"

/// Draws a picture over the whole screen, fading toward covered (fadeIn) or clear (fadeOut) at
/// `fadeSpeed` per second; never more opaque than 0.8. Enabled with `isFadeIn` it starts covered
/// and clears; with `isFadeOut` it starts clear and covers.
class FadeInOut : public eng::Component {
public:
    eng::TextureRef fadeOutTexture;
    float fadeSpeed = 0.3f;
    bool isFadeIn = false, isFadeOut = false;

    void onEnable() override;
    void onGui() override;
    void fadeIn() { fadeDir = 1; }
    void fadeOut() { fadeDir = -1; }
    float alpha() const { return alpha_; }

protected:
    float alpha_ = 0;
    int fadeDir = 1;
    int drawDepth = -1;
};

/// The same fade, starting covered when the component starts and clearing.
class FadeInOut_new : public FadeInOut {
public:
    void onEnable() override {}
    void onStart() override;
};

/// Pulses its image's alpha between `minAlphaValue` and `maxAlphaValue` at `Speed` per second.
class ButtonsAlphaFader : public eng::Component {
public:
    float minAlphaValue = 0, maxAlphaValue = 1, Speed = 2;
    void onStart() override;
    void onFrame() override;

private:
    bool AlphaIncrease = true;
    bool haveImage_ = false;
};

/// Switches its object off `DelayTimer` real seconds after each time it is shown, even while the
/// game is paused (a paused game is set to an all-but-stopped time scale so that it can).
class SetMeFalseUnscaledTime : public eng::Component {
public:
    float DelayTimer = 2;
    void onEnable() override;
};

/// Shows the first-fire help `checker` a second after the start to a touch player who has not
/// completed it ("FirstTime" absent); removes itself once the help was completed.
class FirstTimeChecker : public eng::Component {
public:
    eng::ObjectRef checker;
    void onStart() override;
    void ShowHelpDialogue();
};

/// A scene's fresh start: full game speed, no first shot yet, sound not paused.
class OnStartInitializations : public eng::Component {
public:
    void onCreate() override;
    void onStart() override;
};

/// Grows and shrinks its rectangle by 0.005 a frame, turning every 0.2 s.
class PlayBtnCustomAnim : public eng::Component {
public:
    void onStart() override;
    void onLateFrame() override;
    void ReverseNow();

private:
    bool incSize = true;
};

/// Keeps the first such object alive across scene loads; later copies remove themselves.
class DontDestroy : public eng::Component {
public:
    static eng::Ref<DontDestroy> instanceRef;
    void onCreate() override;
};

/// Desert scenery carried from one mission to the next: one copy for the run, shown only in the
/// missions that stand in the desert ("Level5", "Level7", "Level9"), decided again in every scene
/// it reaches.
class DesertTerrainActivation : public eng::Component {
public:
    static bool created;
    static eng::Ref<DesertTerrainActivation> instance;
    void onCreate() override;
    void onDestroy() override;
    static bool showsIn(const std::string& scene);
};

/// A component type of which one instance lives at a time: a later one removes its object.
/// Derive as `class Music : public SceneSingleton<Music>`.
template <class T>
class SceneSingleton : public eng::Component {
public:
    static T* Instance() { return instance_.get(); }
    void onCreate() override {
        if (T* live = instance_.get(); live && live != static_cast<T*>(this)) {
            eng::destroy(&object());
            return;
        }
        instance_ = static_cast<T*>(this);
    }
    void onDestroy() override {
        if (instance_.get() == static_cast<T*>(this)) instance_ = nullptr;
    }

private:
    static inline eng::Ref<T> instance_;
};
