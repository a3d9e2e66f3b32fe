/*
 * Runs a flight from calibration to its result screen. ImpFunctions_jet freezes time and sound
 * until CalliberateBtn releases them, and its button methods pass on to the player's jet. Keys go
 * through PlayerController, and shots from keys and buttons alike end in the launchers that
 * JetFireScript holds. GameUI's Mode steers the rest: onFrame shows or hides the flight canvas and
 * switches the controller on or off, and onGui draws the matching screen. Calibration, help and
 * pause all set the one time scale, so a change to any of them affects the others.
 */
#include "game/jet/flight_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "engine/ui/selectable.h"
#include "game/combat/display_components.h"
#include "game/flow/flow_support.h"
#include "game/flow/pref_keys.h"
#include "game/jet/booster.h"
#include "game/jet/damage.h"
#include "game/jet/followers.h"
#include "game/jet/jet_flight.h"
#include "game/jet/weapons.h"
#include "game/localization/language_rule.h"

using namespace eng;
using namespace prefkeys;

// ---- ImpFunctions_jet -----------------------------------------------------------------------------

bool ImpFunctions_jet::isCalliberated = false;
// The flag is static and outlives any one screen, so it is cleared here as well as in onEnable.
const bool kImpReset = registerStaticReset([] { ImpFunctions_jet::isCalliberated = false; });

void ImpFunctions_jet::onCreate() {
    // CalliberateBtn undoes this pause and the zero time scale below; both must be lifted for the
    // flight to start with sound.
    audio::setListenerPaused(true);
    // Nothing moves until the player has held the device as they mean to fly and tapped.
    flow::setTimeScale(0);
    const int n = read(JetSelected);
    for (std::size_t i = 0; i < AllJets.size(); ++i) flow::setActive(AllJets[i], int(i) == n);
    // A stored number outside the list would leave every jet off: with 3 jets and n = 5 the loop
    // activates none, and jet 0 steps in. An empty list is left alone.
    if ((n < 0 || n >= int(AllJets.size())) && !AllJets.empty()) flow::setActive(AllJets[0], true);
}

void ImpFunctions_jet::onEnable() {
    if (found_) return;
    // Set before the search, so a scene with no tagged player is not searched again; the readouts
    // and jet buttons then do nothing.
    found_ = true;
    if (GameObject* p = findWithTag("Player")) player_ = p->ref();
    isCalliberated = false;
}

int ImpFunctions_jet::altitude(const GameObject& jet) {
    // The height in the world, not in the jet's parent: a rail mission's jet rides a few units
    // above or below its rail, which flies far above the ground. The jet scenes' ground stands at
    // height 0; a jet that has sunk into it (after a crash) reads 0, never a negative height.
    return std::max(0, int(jet.transform().position().y));
}

void ImpFunctions_jet::onFrame() {
    GameObject* p = player_.get();
    if (!p) return;
    flow::setText(jetAltitude, std::to_string(altitude(*p)) + " ft");
    flow::setText(jetSpeed, std::to_string(int(speed(*p))) + " KN");
}

float ImpFunctions_jet::speed(const GameObject& jet) {
    // A jet with its own controller is read first; the parent counts only without one, and with
    // neither the reading is 0.
    if (auto* j = jet.get<JetController>()) return j->sp;
    // A rail mission's jet has no speed of its own: it flies with its rail, read on the free
    // flight's scale (it showed 0 all mission long).
    if (GameObject* rail = jet.parent())
        if (auto* r = rail->get<hfhhf>()) return r->speed / JetController::kUnitsPerSecondPerSp;
    return 0;
}

// These two turn a missing player or component into null, so the buttons that use them then do
// nothing.
static JetController* jetOf(ObjectRef p) { return p ? p->get<JetController>() : nullptr; }
static JetFireScript* fireOf(ObjectRef p) { return p ? p->get<JetFireScript>() : nullptr; }

void ImpFunctions_jet::startBrake() { if (auto* j = jetOf(player_)) j->StartBrake(); }
void ImpFunctions_jet::stopBrake() { if (auto* j = jetOf(player_)) j->StopBrake(); }
void ImpFunctions_jet::ShootwithGun() { if (auto* f = fireOf(player_)) f->ShootWithGun(); }
void ImpFunctions_jet::ShootwithRocket() { if (auto* f = fireOf(player_)) f->ShootWithRocket(); }
void ImpFunctions_jet::ShootwithGuidedMissile() { if (auto* f = fireOf(player_)) f->ShootWithGuidedMissile(); }
void ImpFunctions_jet::SwitchCamera() {
    if (GameObject* p = player_.get())
        if (auto* c = p->getInChildren<CameraSwitch>()) c->CockPitView();
}

void ImpFunctions_jet::CalliberateBtn() {
    audio::setListenerPaused(false);
    isCalliberated = true;
    flow::setTimeScale(1);
    AccelerometerCalibrator::Calliberate();
    flow::setActive(calliberatePanel, false);
    flow::setActive(gamePlayPanel, true);
    // The help object opens until HelpDelivered is stored, which GameplayHelp does when its help
    // is finished.
    if (!has(HelpDelivered)) flow::setActive(GameHelpGO, true);
}

ENG_COMPONENT(ImpFunctions_jet) {
    t.field("AllJets", &ImpFunctions_jet::AllJets);
    t.field("jetAltitude", &ImpFunctions_jet::jetAltitude);
    t.field("jetSpeed", &ImpFunctions_jet::jetSpeed);
    t.field("calliberatePanel", &ImpFunctions_jet::calliberatePanel);
    t.field("gamePlayPanel", &ImpFunctions_jet::gamePlayPanel);
    t.field("GameHelpGO", &ImpFunctions_jet::GameHelpGO);
    t.method("startBrake", &ImpFunctions_jet::startBrake);
    t.method("stopBrake", &ImpFunctions_jet::stopBrake);
    t.method("ShootwithGun", &ImpFunctions_jet::ShootwithGun);
    t.method("ShootwithRocket", &ImpFunctions_jet::ShootwithRocket);
    t.method("ShootwithGuidedMissile", &ImpFunctions_jet::ShootwithGuidedMissile);
    t.method("SwitchCamera", &ImpFunctions_jet::SwitchCamera);
    t.method("CalliberateBtn", &ImpFunctions_jet::CalliberateBtn);
    t.method("LandingButton", &ImpFunctions_jet::LandingButton);
}

// ---- JetFireScript --------------------------------------------------------------------------------

void JetFireScript::onEnable() {
    if (!launchers_.empty()) return;
    // A missing launcher still takes a place, so 0, 1 and 2 keep meaning gun, rocket and guided
    // missile.
    for (ObjectRef o : {jetNormalGun, jetNormalRocket, jetGuidedMissile})
        launchers_.push_back(o ? eng::Ref<WeaponLauncher>(o->get<WeaponLauncher>()) : eng::Ref<WeaponLauncher>());
}

WeaponLauncher* JetFireScript::launcher(int i) const {
    // The range check also covers a call before onEnable has filled the list.
    return i >= 0 && i < int(launchers_.size()) ? launchers_[i].get() : nullptr;
}

void JetFireScript::onFrame() {
    if (gunHeld_) ShootWithGun();
}

void JetFireScript::ShootWithGun() { if (auto* w = launcher(0)) w->Shoot(); }
void JetFireScript::ShootWithRocket() { if (auto* w = launcher(1)) w->Shoot(); }
void JetFireScript::ShootWithGuidedMissile() { if (auto* w = launcher(2)) w->Shoot(); }

ENG_COMPONENT(JetFireScript) {
    t.field("jetNormalGun", &JetFireScript::jetNormalGun);
    t.field("jetNormalRocket", &JetFireScript::jetNormalRocket);
    t.field("jetGuidedMissile", &JetFireScript::jetGuidedMissile);
    t.method("ShootWithGun", &JetFireScript::ShootWithGun);
    t.method("ShootWithRocket", &JetFireScript::ShootWithRocket);
    t.method("ShootWithGuidedMissile", &JetFireScript::ShootWithGuidedMissile);
    t.method("StartGun", &JetFireScript::StartGun);
    t.method("StopGun", &JetFireScript::StopGun);
}

// ---- PlayerController -----------------------------------------------------------------------------

WeaponLauncher* PlayerController::current() const {
    auto* f = object().get<JetFireScript>();
    return f ? f->launcher(currentWeapon) : nullptr;
}

void PlayerController::SwitchWeapon() {
    auto* f = object().get<JetFireScript>();
    if (!f) return;
    // Tries the next two slots and then the current one. From 0 with no rocket launcher, step 1
    // fails and step 2 selects 2; with no launchers at all currentWeapon stays as it was.
    for (int step = 1; step <= 3; ++step) {
        int n = (currentWeapon + step) % 3;
        if (f->launcher(n)) {
            currentWeapon = n;
            return;
        }
    }
}

void PlayerController::onFrame() {
    auto* jet = object().get<JetController>();
    auto* rail = object().get<JetController1>();
    if (!Active || (!jet && !rail)) return;
    input::setCursorLocked(true);
    const float dt = time().unscaledDeltaTime;  // the throttle moves while the help screen pauses
    if (jet && jet->Throtle && dt > 0) {
        if (auto* s = jet->Throtle->get<ui::Slider>()) {
            // Key and trigger add up, and negative axis values are ignored. E alone at the default
            // rate moves the slider 0.5 a second, so empty to full takes 2 seconds; E with Q
            // cancels out.
            float up = (input::getKey("E") ? 1.0f : 0.0f) + std::max(0.0f, input::getAxis("6th axis"));
            float down = (input::getKey("Q") ? 1.0f : 0.0f) + std::max(0.0f, input::getAxis("5th axis"));
            if (up > 0 || down > 0) s->setNormalizedValue(s->normalizedValue() + (up - down) * throttleRate * dt);
        }
        if (input::getKeyDown("B")) jet->StartBrake();
        if (input::getKeyUp("B")) jet->StopBrake();
    }
    if (auto* b = world().findComponent<Booster>()) {
        if (input::getKeyDown("Left Shift")) b->BoostStart();
        if (input::getKeyUp("Left Shift")) b->BoostStop();
    }
    if (input::getKeyDown("R") || input::getButtonDown("joystick button 3")) SwitchWeapon();
    // Weapons stop here while time stands still, as during calibration or help. The throttle,
    // brake, boost and weapon switching above still answer.
    if (time().timeScale <= 0) return;
    auto* f = object().get<JetFireScript>();
    if (!f) return;
    // The current weapon is asked on each frame of the hold, the rocket and guided missile once
    // per press.
    if (input::getKey("Space") || input::getButton("joystick button 0"))
        if (WeaponLauncher* w = current()) w->Shoot();
    if (input::getKeyDown("F") || input::getButtonDown("joystick button 2")) f->ShootWithRocket();
    if (input::getKeyDown("G") || input::getButtonDown("joystick button 1")) f->ShootWithGuidedMissile();
}

ENG_COMPONENT(PlayerController) {
    t.field("Active", &PlayerController::Active);
    t.field("currentWeapon", &PlayerController::currentWeapon);
    t.field("throttleRate", &PlayerController::throttleRate);
    t.method("SwitchWeapon", &PlayerController::SwitchWeapon);
}

// ---- GameUI ---------------------------------------------------------------------------------------

GameObject* GameUI::flightCanvas() {
    auto* imp = world().findComponent<ImpFunctions_jet>();
    GameObject* panel = imp ? imp->gamePlayPanel.get() : nullptr;
    if (!panel) return nullptr;
    // Climbs from the panel's parent to the nearest object with a Canvas, because hiding only the
    // panel would leave its siblings up. With no canvas above, the root serves.
    for (GameObject* o = panel->parent(); o; o = o->parent())
        if (o->get<ui::Canvas>()) return o;
    return &panel->root();
}

// Called every frame, so repeats must change nothing. Showing clears the handle, and hiding stops
// at an inactive canvas; a canvas that something else had switched off is therefore not recorded,
// and not switched on at resume.
void GameUI::showFlightCanvas(bool on) {
    if (on) {
        if (GameObject* c = hiddenCanvas_.get()) c->setActive(true);
        hiddenCanvas_ = ObjectRef();
        return;
    }
    GameObject* c = flightCanvas();
    if (!c || !c->activeSelf()) return;
    // Buttons held down as the screen came up are let go with it: the gun, the boost, the brake
    // (their release would come to a hidden button and be lost).
    if (auto* pc = world().findComponent<PlayerController>())
        if (auto* f = pc->object().get<JetFireScript>()) f->StopGun();
    if (auto* b = world().findComponent<Booster>(); b && b->boost) b->BoostStop();
    if (auto* imp = world().findComponent<ImpFunctions_jet>()) imp->stopBrake();
    c->setActive(false);
    hiddenCanvas_ = c->ref();
}

void GameUI::onFrame() {
    auto* pc = world().findComponent<PlayerController>();
    showFlightCanvas(Mode == 0);
    if (Mode == 0) {
        if (pc) pc->Active = true;
        // Pause changes Mode inside this branch, so the same key press cannot also reach Resume
        // below; the canvas is hidden on the next frame.
        if (input::getKeyDown("Escape")) Pause();
    } else {
        if (pc) pc->Active = false;
        input::setCursorLocked(false);
        if (Mode == 2 && input::getKeyDown("Escape")) Resume();
    }
}

void GameUI::Pause() {
    // Keeps a finished flight from turning into a paused one, which Resume could then set going
    // again.
    if (Mode != 0) return;
    Mode = 2;
    flow::setTimeScale(0);
}

void GameUI::Resume() {
    Mode = 0;
    flow::setTimeScale(1);
}
void GameUI::Restart() {
    flow::setTimeScale(1);
    scenes::load(scenes::currentName());
}
void GameUI::MainMenu() {
    flow::setTimeScale(1);
    // onGui sets the time scale to 0 whenever it draws Mode 2, so leaving Mode at 2 would undo the
    // line above if the screen were drawn again before the scene goes. Mode 1 has no such effect
    // and stays.
    if (Mode == 2) Mode = 0;
    scenes::load("Mainmenu");
}
void GameUI::Continue() {
    flow::setTimeScale(1);
    scenes::load(nextScene);
}

namespace {
// The heads-up display's own texts; the default font draws both languages.
std::string say(const char* english, const char* chinese) {
    const char* t = localization::pick(english, chinese);
    return t ? t : english;
}
}  // namespace

void GameUI::onGui() {
    const Screen& s = world().screen();
    // Sizes are given for a screen 720 high and scale with height: at 1080, k is 1.5 and the 26
    // font becomes 39.
    const float W = float(s.width), H = float(s.height), k = H / 720.0f;
    auto* pc = world().findComponent<PlayerController>();
    // The Mode 0 drawing below uses pc unchecked, so it must not be reached without one; the other
    // screens do not need it.
    if (!pc && Mode == 0) return;
    gui::Style label;
    label.fontSize = 26 * k;
    label.textColor = Color{1, 1, 1, 1};
    gui::Style big = label;
    big.fontSize = 54 * k;
    big.alignment = gui::TextAlign::Center;
    gui::Style btn;
    btn.fontSize = 30 * k;
    btn.alignment = gui::TextAlign::Center;
    btn.verticalCenter = true;
    btn.backgroundColor = Color{0.12f, 0.16f, 0.22f, 0.9f};
    btn.activeBackgroundColor = Color{0.25f, 0.32f, 0.42f, 0.95f};
    if (Mode == 0) {
        auto* gm = world().findComponent<GameManager>();
        gui::label({20 * k, 20 * k, 300 * k, 34 * k}, say("Killed ", "击杀 ") + std::to_string(gm ? gm->Killed : 0), label);
        gui::label({20 * k, 54 * k, 300 * k, 34 * k}, say("Score ", "得分 ") + std::to_string(gm ? gm->Score : 0), label);
        auto* dm = pc->object().get<DamageManager>();
        gui::Style right = label;
        right.alignment = gui::TextAlign::Right;
        gui::label({W - 240 * k, 20 * k, 220 * k, 34 * k}, say("ARMOR ", "装甲 ") + std::to_string(dm ? std::max(0, dm->HP) : 0), right);
        if (WeaponLauncher* w = pc->current()) {
            if (w->icon) gui::drawTexture({W - 100 * k, H - 100 * k, 80 * k, 80 * k}, w->icon);
            std::string ammo;
            // The percentage is what reloadProgress has left to 1: 0.25 shows as 75%. Outside such
            // a reload, a weapon with infinite ammo leaves the text empty and gets no label.
            if (w->ammo <= 0 && w->reloading) ammo = say("Reloading ", "装填中 ") + std::to_string(int((1 - w->reloadProgress()) * 100)) + "%";
            else if (!w->infiniteAmmo) ammo = std::to_string(w->ammo) + " / " + std::to_string(w->reserve);
            if (!ammo.empty()) gui::label({W - 330 * k, H - 130 * k, 220 * k, 34 * k}, ammo, right);
        }
        gui::label({20 * k, H - 44 * k, 700 * k, 30 * k}, say("R : Switch Guns C : Change Camera", "R：切换武器  C：切换视角"), label);
        return;
    }
    gui::drawRect({0, 0, W, H}, Color{0, 0, 0, 0.45f});
    const float bw = 300 * k, bh = 64 * k, x = W / 2 - bw / 2;
    if (Mode == 2) {
        // Set again at each drawing, so a call that starts time meanwhile, such as sliderSwipe,
        // does not let the flight run on behind the pause screen.
        flow::setTimeScale(0);
        gui::label({0, H * 0.25f, W, 70 * k}, say("Pause", "暂停"), big);
        // The button is drawn and its click reported in one call, so Resume can change Mode here
        // while the rest of this pass still draws the pause screen.
        if (gui::button({x, H * 0.45f, bw, bh}, say("Resume", "继续"), btn)) Resume();
        if (gui::button({x, H * 0.45f + bh * 1.4f, bw, bh}, say("Main menu", "主菜单"), btn)) MainMenu();
        return;
    }
    // Only the result screen gets this far, as Modes 0 and 2 have returned.
    gui::label({0, H * 0.25f, W, 70 * k}, won ? say("Mission Complete", "任务完成") : say("Game Over", "游戏结束"), big);
    if (auto* gm = world().findComponent<GameManager>()) {
        gui::Style mid = big;
        mid.fontSize = 30 * k;
        gui::label({0, H * 0.25f + 76 * k, W, 40 * k}, say("Score ", "得分 ") + std::to_string(gm->Score), mid);
    }
    if (won) {
        if (gui::button({x, H * 0.5f, bw, bh}, say("Continue", "继续"), btn)) Continue();
    } else if (gui::button({x, H * 0.5f, bw, bh}, say("Restart", "重新开始"), btn)) {
        Restart();
    }
    if (gui::button({x, H * 0.5f + bh * 1.4f, bw, bh}, say("Main menu", "主菜单"), btn)) MainMenu();
}

ENG_COMPONENT(GameUI) {
    t.field("Mode", &GameUI::Mode);
    t.field("nextScene", &GameUI::nextScene);
    t.method("Resume", &GameUI::Resume);
    t.method("Pause", &GameUI::Pause);
    t.method("Restart", &GameUI::Restart);
    t.method("MainMenu", &GameUI::MainMenu);
    t.method("Continue", &GameUI::Continue);
}

// ---- GameplayHelp ---------------------------------------------------------------------------------

void GameplayHelp::onStart() { invoke("StartHelp", 1); }
void GameplayHelp::StartHelp() {
    if (swiped_) return;  // the player already moved the throttle
    flow::setActive(gameHelpPanel, true);
    flow::setTimeScale(0);
}
void GameplayHelp::sliderSwipe() {
    // Only the first swipe counts; later throttle moves must not restart time or book the text
    // again.
    if (swiped_) return;
    swiped_ = true;
    flow::setTimeScale(1);
    flow::setActive(helpHand, false);
    flow::setActive(gamehelpHandFake, false);
    invoke("showFlightText", 4);
}
void GameplayHelp::showFlightText() { flow::setActive(FlightText, true); }
void GameplayHelp::onFrame() {
    // The help ends when breakBtn has been switched off or, in a scene without that button, after
    // the first swipe. Storing HelpDelivered keeps CalliberateBtn from opening the help on later
    // flights.
    if (breakBtn && !flow::isActiveSelf(breakBtn) || (!breakBtn && swiped_)) {
        flow::setActive(FlightText, false);
        flow::setActive(gameHelpPanel, false);
        write(HelpDelivered, True);
    }
}

ENG_COMPONENT(GameplayHelp) {
    t.field("gameHelpPanel", &GameplayHelp::gameHelpPanel);
    t.field("helpHand", &GameplayHelp::helpHand);
    t.field("FlightText", &GameplayHelp::FlightText);
    t.field("breakBtn", &GameplayHelp::breakBtn);
    t.field("gamehelpHandFake", &GameplayHelp::gamehelpHandFake);
    t.method("StartHelp", &GameplayHelp::StartHelp);
    t.method("sliderSwipe", &GameplayHelp::sliderSwipe);
    t.method("showFlightText", &GameplayHelp::showFlightText);
}

// ---- HoldButton -----------------------------------------------------------------------------------

void HoldButton::onPointerDown() {
    // An empty method name or a vanished target makes the press do nothing. The release is a
    // separate call that is lost if the button is hidden while held, which is why showFlightCanvas
    // lets go of gun, boost and brake itself.
    if (GameObject* t = target.get(); t && !downMethod.empty()) t->send(downMethod);
}
void HoldButton::onPointerUp() {
    if (GameObject* t = target.get(); t && !upMethod.empty()) t->send(upMethod);
}

ENG_COMPONENT(HoldButton) {
    t.field("target", &HoldButton::target);
    t.field("downMethod", &HoldButton::downMethod);
    t.field("upMethod", &HoldButton::upMethod);
}
