/*
 * Gathers small screen components: fades, button animation, a timed switch-off, first-run help,
 * scene start values and objects kept across scenes. Most work alone through the engine's
 * callbacks, with delayed steps going through invoke or a sequence. The two kept-object classes
 * each hold a static reference to their live instance, which turns later duplicates away and is
 * cleared by a static reset. A system also uses the desert reference to switch the scenery after a
 * scene loads.
 */
#include "game/flow/screen_helpers.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/time/sequence.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/flow_support.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"

using namespace prefkeys;

// ---- fades ----------------------------------------------------------------------------------------

void FadeInOut::onEnable() {
    // Fading the screen in means fading the covering texture out, hence the crossed names: it
    // starts opaque and calls fadeOut. With both flags set isFadeIn wins; with neither, alpha_ is
    // left as it was.
    if (isFadeIn) {
        alpha_ = 1;
        fadeOut();
    } else if (isFadeOut) {
        alpha_ = 0;
        fadeIn();
    }
}

void FadeInOut::onGui() {
    alpha_ += fadeSpeed * float(fadeDir) * eng::time().deltaTime;
    // The cover never gets denser than 0.8, so a fade that starts at 1 drops to at most 0.8 on its
    // first pass.
    alpha_ = std::min(std::clamp(alpha_, 0.0f, 1.0f), 0.8f);
    if (!fadeOutTexture || alpha_ <= 0) return;
    const eng::Screen& s = eng::world().screen();
    eng::gui::setDepth(drawDepth);
    eng::Color c = eng::gui::color();
    c.a = alpha_;
    eng::gui::setColor(c);
    eng::gui::drawTexture({0, 0, float(s.width), float(s.height)}, fadeOutTexture);
}

void FadeInOut_new::onStart() {
    alpha_ = 1;
    fadeOut();
}

// ---- buttons --------------------------------------------------------------------------------------

void ButtonsAlphaFader::onStart() { haveImage_ = get<eng::ui::Image>() != nullptr; }

void ButtonsAlphaFader::onFrame() {
    auto* im = get<eng::ui::Image>();
    if (!haveImage_ || !im) return;
    float a = im->color.a;
    const float step = eng::time().deltaTime * Speed;
    // Past a limit the direction turns and the step already leads back. With a maximum of 0.9 and
    // a step of 0.05, 0.92 becomes 0.87 and keeps falling until it is below the minimum.
    if (a > maxAlphaValue) {
        AlphaIncrease = false;
        a -= step;
    } else if (a < minAlphaValue) {
        AlphaIncrease = true;
        a += step;
    } else {
        a += AlphaIncrease ? step : -step;
    }
    im->color.a = a;
}

void PlayBtnCustomAnim::onStart() { invoke("ReverseNow", 0.2f); }

// Flips between growing and shrinking, then schedules itself again, which keeps the pulse going.
// The method is named by string, so a rename must also cover the invoke calls and the registration
// below.
void PlayBtnCustomAnim::ReverseNow() {
    incSize = !incSize;
    invoke("ReverseNow", 0.2f);
}

void PlayBtnCustomAnim::onLateFrame() {
    eng::Vec3 s = transform().localScale();
    const float d = incSize ? 0.005f : -0.005f;
    transform().setLocalScale({s.x + d, s.y + d, s.z});
}

// ---- timed switch-off -----------------------------------------------------------------------------

void SetMeFalseUnscaledTime::onEnable() {
    // A fully stopped game would stop this too; all but stopped lets the real-time wait run.
    if (eng::time().timeScale == 0) flow::setTimeScale(0.00000001f);
    const double end = eng::time().realTime + DelayTimer;
    eng::ObjectRef self = &object();
    // The end time and the reference are passed as parameters, not captured, because a coroutine
    // keeps its parameters across suspensions while the temporary lambda object is gone by then.
    startSequence([](double end, eng::ObjectRef self) -> eng::Sequence {
        while (eng::time().realTime < end) co_await eng::NextFrame{};
        // The object may have been destroyed during the wait, so the reference is tested first.
        if (self) self->setActive(false);
    }(end, self));
}

// ---- first-time help and scene start --------------------------------------------------------------

void FirstTimeChecker::onStart() {
    // Only the key's presence counts: even a stored "False" means the help is not shown again.
    if (has(FirstTime)) {
        eng::destroy(&object());
        return;
    }
    if (flow::mission().PlayWithTouchControls && !flow::mission().PlayWithGamepad) invoke("ShowHelpDialogue", 1.0f);
}

void FirstTimeChecker::ShowHelpDialogue() {
    flow::setActive(checker, true);
    eng::destroy(&object(), 2.0f);
}

void OnStartInitializations::onCreate() {
    flow::setTimeScale(1);
    flow::mission().firstFire = false;
}

void OnStartInitializations::onStart() { flow::setListenerPaused(false); }

// ---- kept across scenes ---------------------------------------------------------------------------

eng::Ref<DontDestroy> DontDestroy::instanceRef;
static const bool dontDestroyReset = eng::registerStaticReset([] { DontDestroy::instanceRef = nullptr; });

// The first instance stays and a later one destroys its own object. The reference is shared by the
// whole class, so two different objects carrying this component cannot both be kept.
void DontDestroy::onCreate() {
    if (DontDestroy* live = instanceRef.get(); live && live != this) {
        eng::destroy(&object());
        return;
    }
    instanceRef = this;
    eng::world().keepAcrossLoads(&object());
}

bool DesertTerrainActivation::created = false;
eng::Ref<DesertTerrainActivation> DesertTerrainActivation::instance;
static const bool desertReset = eng::registerStaticReset([] {
    DesertTerrainActivation::created = false;
    DesertTerrainActivation::instance = nullptr;
});

// Going from "Level5" to "Level6" hides the scenery, and reaching "Level7" shows it again.
bool DesertTerrainActivation::showsIn(const std::string& scene) {
    return scene == "Level5" || scene == "Level7" || scene == "Level9";
}

void DesertTerrainActivation::onCreate() {
    if (DesertTerrainActivation* live = instance.get(); live && live != this) {
        eng::destroy(&object());
        return;
    }
    created = true;
    instance = this;
    eng::world().keepAcrossLoads(&object());
    // Comes last, once the instance is recorded, so that the system below can find the object
    // again even if it is switched off here.
    object().setActive(showsIn(eng::scenes::currentName()));
}

void DesertTerrainActivation::onDestroy() {
    // A rejected duplicate is destroyed too, and must not clear the reference to the kept
    // instance.
    if (instance.get() == this) instance = nullptr;
}

namespace {
/// The kept desert scenery looks again at every scene it reaches (an inactive object gets no
/// frames of its own, so the flow does it when a scene has loaded).
class DesertTerrainSystem : public eng::System {
public:
    void sceneLoaded(eng::World&) override {
        // Does nothing until a desert object has been created, or after it has been destroyed.
        if (DesertTerrainActivation* d = DesertTerrainActivation::instance.get())
            d->object().setActive(DesertTerrainActivation::showsIn(eng::scenes::currentName()));
    }
};
const bool desertSystemRegistered = eng::registerSystem<DesertTerrainSystem>();
}  // namespace

ENG_COMPONENT(FadeInOut) {
    t.field("fadeOutTexture", &FadeInOut::fadeOutTexture);
    t.field("fadeSpeed", &FadeInOut::fadeSpeed);
    t.field("isFadeIn", &FadeInOut::isFadeIn);
    t.field("isFadeOut", &FadeInOut::isFadeOut);
    t.method("fadeIn", &FadeInOut::fadeIn);
    t.method("fadeOut", &FadeInOut::fadeOut);
}
ENG_COMPONENT(FadeInOut_new) {
    t.field("fadeOutTexture", &FadeInOut_new::fadeOutTexture);
    t.field("fadeSpeed", &FadeInOut_new::fadeSpeed);
    t.method("fadeIn", &FadeInOut_new::fadeIn);
    t.method("fadeOut", &FadeInOut_new::fadeOut);
}
ENG_COMPONENT(ButtonsAlphaFader) {
    t.field("minAlphaValue", &ButtonsAlphaFader::minAlphaValue);
    t.field("maxAlphaValue", &ButtonsAlphaFader::maxAlphaValue);
    t.field("Speed", &ButtonsAlphaFader::Speed);
}
ENG_COMPONENT(SetMeFalseUnscaledTime) { t.field("DelayTimer", &SetMeFalseUnscaledTime::DelayTimer); }
ENG_COMPONENT(FirstTimeChecker) {
    t.field("checker", &FirstTimeChecker::checker);
    t.method("ShowHelpDialogue", &FirstTimeChecker::ShowHelpDialogue);
}
ENG_COMPONENT(OnStartInitializations) {}
ENG_COMPONENT(PlayBtnCustomAnim) { t.method("ReverseNow", &PlayBtnCustomAnim::ReverseNow); }
ENG_COMPONENT(DontDestroy) {}
ENG_COMPONENT(DesertTerrainActivation) {}
