#include "game/combat/first_shot_helpers.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"
#include "game/combat/action_camera.h"
#include "game/combat/desktop_controls.h"
#include "game/combat/fps_input_controller.h"
#include "game/combat/gun.h"
#include "game/flow/mission_state.h"
#include "game/localization/language_rule.h"

using namespace eng;

void FirstFireHitIssueResolver::onEnable() { invoke("TurnOnGunScript", 1); }

void FirstFireHitIssueResolver::TurnOnGunScript() {
    for (ObjectRef& r : AllGuns)
        if (GameObject* o = r.get())
            if (Gun* g = o->get<Gun>()) g->setEnabled(true);
}

void ActiveAfterFirstFire::onFrame() {
    if (done_ || !flow::mission().firstFire) return;
    for (ObjectRef& r : activeThese)
        if (GameObject* o = r.get()) o->setActive(true);
    done_ = true;
    eng::destroy(this, 2);
}

const char* const HowTo::kText =
    "\n  How to play\n\n   - Shoot :Left Mouse\n   - Zoom :Right Mouse\n   - Zoom Scale:Scroll Mouse\n"
    "   - Keep Breath :Hold Left Shift\n   - Switch Guns :Q \n   - Change Bullet Action :F \n     ";

// The card for a player who chose Chinese: the same lines, the keys as they are written on them.
static const char* const kChineseText =
    "\n  操作说明\n\n   - 射击：鼠标左键\n   - 瞄准镜：鼠标右键\n   - 缩放：鼠标滚轮\n"
    "   - 屏息：按住左 Shift\n   - 换枪：Q \n   - 切换子弹镜头：F \n     ";

namespace {
struct CardLines {
    const char* all;
    const char* fLine;   // where the last key line, the one for F, starts; F steps the bullet-time camera
    const char* health;  // the desktop's key for the health-kit button, under the card's own lines
};
const CardLines kEnglishCard{HowTo::kText, "\n   - Change Bullet Action", "\n   - Health Kit :H"};
const CardLines kChineseCard{kChineseText, "\n   - 切换子弹镜头", "\n   - 医疗包：H"};
}  // namespace

ActionCamera* HowTo::bulletTimeCamera() const {
    if (GameObject* o = find("ActionCamera"))
        if (auto* cam = o->get<ActionCamera>()) return cam;
    return world().findComponent<ActionCamera>();
}

void HowTo::nextPreset() {
    ActionCamera* cam = bulletTimeCamera();
    if (!cam) return;
    cam->currentPreset += 1;
    presetname = "Preset " + std::to_string(cam->currentPreset);
    if (cam->currentPreset >= int(ActionCamera::presets().size())) {
        cam->currentPreset = -1;
        presetname = "Random Presets";
    }
}

std::string HowTo::cardText() const {
    const CardLines& card = localization::current() == localization::Choice::Chinese ? kChineseCard : kEnglishCard;
    const std::string all = card.all;
    // Without a bullet-time camera in the mission F has nothing to change: the card leaves its
    // line out rather than offer a key that does nothing.
    if (!bulletTimeCamera()) return all.substr(0, all.find(card.fLine)) + card.health;
    return all + presetname + card.health;
}

void HowTo::onGui() {
    showing_ = false;
    FPSInputController* controls = world().findComponent<FPSInputController>();
    if (!controls || !combat::desktop::wantMouseLook(*controls)) return;
    if (input::getKeyDown("F") && bulletTimeCamera()) {
        nextPreset();
        showUntil_ = shownFor_ + 4;  // the new preset's name stays up a moment
    }
    shownFor_ += time().unscaledDeltaTime;
    if (shownFor_ > showSeconds && shownFor_ > showUntil_) return;
    showing_ = true;
    // Below the health bar, clear of the zoom slider and its label, sized with the screen (1 at
    // 1280 x 720); a narrower screen (a 4:3 tablet) shrinks it with its width, so the card keeps to
    // the left third and the middle of the view (and its kill texts) stays clear.
    const Screen& sc = world().screen();
    const float s = sc.height > 0 && sc.width > 0 ? std::min(float(sc.height) / 720.0f, float(sc.width) / 1280.0f) : 1.0f;
    gui::Style style = gui::skin().textArea;
    style.fontSize = 18 * s;
    const float tall = bulletTimeCamera() ? 250 : 205;  // two lines fewer without the F line
    gui::textArea({110 * s, 80 * s, 330 * s, tall * s}, cardText(), style);
}

ENG_COMPONENT(FirstFireHitIssueResolver) {
    t.field("AllGuns", &FirstFireHitIssueResolver::AllGuns);
    t.method("TurnOnGunScript", &FirstFireHitIssueResolver::TurnOnGunScript);
}

ENG_COMPONENT(ActiveAfterFirstFire) { t.field("activeThese", &ActiveAfterFirstFire::activeThese); }

ENG_COMPONENT(HowTo) {
    t.field("presetname", &HowTo::presetname);
    t.field("showSeconds", &HowTo::showSeconds);
}
