// The built-in jet pilot of --autoplay (the scenario step "jetAutoplay"; the game's "autoplay"
// hands over to it in a jet scene). It plays as a person would: it taps the screen's buttons with
// a finger, steers with the stick axes and fires and throttles with the keys, so the game sees
// nothing it would not see from a player.
//
// In a rail flight it slides the jet in its box until the nearest enemy sits in front of the nose;
// in free flight it turns and pitches towards the nearest target, coming in high over ground
// targets and keeping clear of the ground. It fires a guided missile whenever one would lock and
// the gun when the target is dead ahead.

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/scenario_steps.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/jet/damage.h"
#include "game/jet/flight_screen.h"
#include "game/jet/jet_flight.h"
#include "game/jet/weapons.h"

using namespace eng;
namespace in = eng::input::scripted;

namespace {

constexpr int kFinger = 8;

/// The first active, interactable button bound to `method`.
ui::Button* buttonFor(World& w, const char* method) {
    for (ui::Button* b : w.findComponents<ui::Button>())
        if (b->isInteractable())
            for (const ui::Binding& bind : b->onClick)
                if (bind.calls(method)) return b;
    return nullptr;
}

struct Keys {
    bool held[6] = {};
    const char* names[6] = {"E", "Q", "Space", "G", "F", "B"};
    void set(int i, bool down) {
        if (held[i] == down) return;
        held[i] = down;
        if (down) in::keyDown(names[i]);
        else in::keyUp(names[i]);
    }
    void releaseAll() {
        for (int i = 0; i < 6; ++i) set(i, false);
    }
};
enum { kThrottleUp, kThrottleDown, kGun, kMissile, kRocket, kBrake };

struct JetPilot : ScenarioAction {
    double seconds = -1, elapsed = 0;
    bool tapping = false;
    Keys keys;
    bool climbed = false;

    void stick(float x, float y) {
        in::setAxis("Horizontal", clamp(x, -1, 1));
        in::setAxis("Vertical", clamp(y, -1, 1));
    }
    void letGo() {
        keys.releaseAll();
        in::clearAxis("Horizontal");
        in::clearAxis("Vertical");
    }

    bool tap(World& w, ui::Button* b) {
        auto* rt = b->get<ui::RectTransform>();
        if (!rt) return false;
        Vec2 c = rt->screenCenter();
        in::press(kFinger, {c.x, float(w.screen().height) - c.y});
        tapping = true;
        return true;
    }

    static GameObject* nearestTarget(Vec3 from) {
        GameObject* best = nullptr;
        float bestD = 0;
        for (const char* tag : {"EnemyJet", "GroundTarget"})
            for (GameObject* o : findAllWithTag(tag)) {
                if (o->destroyRequested()) continue;
                if (auto* d = o->get<DamageManager>(); d && d->dead()) continue;
                float d = distance(from, o->transform().position());
                if (!best || d < bestD) {
                    best = o;
                    bestD = d;
                }
            }
        return best;
    }

    bool advance(World& w, std::string&) override {
        elapsed += 1.0 / std::max(1, w.clock().targetFrameRate);
        if (seconds >= 0 && elapsed > seconds) {
            letGo();
            if (tapping) in::release(kFinger);
            return true;
        }
        // One-frame presses end on the next frame.
        keys.set(kMissile, false);
        keys.set(kRocket, false);
        if (tapping) {
            in::release(kFinger);
            tapping = false;
            return false;
        }
        for (const char* method : {"CalliberateBtn", "canopyDown"})
            if (ui::Button* b = buttonFor(w, method))
                if (tap(w, b)) return false;
        GameObject* player = findWithTag("Player");
        auto* pc = player ? player->get<PlayerController>() : nullptr;
        auto* ui = w.findComponent<GameUI>();
        if (!pc || (ui && ui->Mode != 0)) {
            letGo();
            return false;
        }
        auto* free = player->get<JetController>();
        auto* rail = player->get<JetController1>();
        if (free) keys.set(kThrottleUp, free->throttle() < 0.75f);
        if (w.clock().timeScale <= 0) return false;  // a help screen waits for the throttle
        GameObject* target = nearestTarget(player->transform().position());
        if (!target) {
            stick(0, free && player->transform().position().y < 120 ? -0.5f : 0);
            keys.set(kGun, false);
            return false;
        }
        auto* gun = player->get<JetFireScript>() ? player->get<JetFireScript>()->launcher(0) : nullptr;
        auto* guided = player->get<JetFireScript>() ? player->get<JetFireScript>()->launcher(2) : nullptr;
        bool ahead = false;
        if (rail) {
            GameObject* box = player->parent();
            Vec3 me = player->transform().localPosition();
            Vec3 t = box ? box->transform().inverseTransformPoint(target->transform().position()) : target->transform().position();
            float dx = t.x - me.x, dy = t.y - me.y;
            stick(dx / 10, -dy / 10);
            ahead = std::fabs(dx) < 5 && std::fabs(dy) < 5;
        } else if (free) {
            const Vec3 p = player->transform().position();
            Vec3 aim = target->transform().position();
            const float flat = std::sqrt((aim.x - p.x) * (aim.x - p.x) + (aim.z - p.z) * (aim.z - p.z));
            const bool ground = target->compareTag("GroundTarget");
            if (ground && flat > 450) aim.y += 120;  // come in high, then dive on it
            const Vec3 a = free->angles();
            if (JetController::Landed) {
                stick(0, 0);
            } else {
                if (p.y > 40) climbed = true;
                float wantHeading = std::atan2(aim.x - p.x, aim.z - p.z) * kRad2Deg;
                // Too close to turn onto a ground target: fly on and come round again.
                const float off = std::fabs(deltaAngle(a.y, wantHeading));
                if (ground && flat < 380 && off > 25) {
                    wantHeading = a.y;
                    aim.y = p.y + (p.y < 140 ? 30.0f : 0.0f);
                }
                float wantPitch = -std::atan2(aim.y - p.y, std::max(60.0f, flat)) * kRad2Deg;  // positive: nose down
                if (p.y < 70 && wantPitch > -5) wantPitch = -20;                              // keep clear of the ground
                if (!climbed) wantPitch = -25;
                const float pitchRange = free->sp >= 600 ? 50.0f : 25.0f;
                stick(deltaAngle(a.y, wantHeading) / 25, wantPitch / pitchRange);
            }
            ahead = angleBetween(player->transform().forward(), target->transform().position() - p) < 4 &&
                    distance(p, target->transform().position()) < 900;
        }
        keys.set(kGun, ahead && gun);
        if (guided && guided->lockTarget() && !guided->reloading) keys.set(kMissile, true);
        return false;
    }
};

const bool kPilotRegistered = registerScenarioStep(
    "jetAutoplay", [](const nlohmann::json& arg, const nlohmann::json&, std::string& error) -> std::unique_ptr<ScenarioAction> {
        auto a = std::make_unique<JetPilot>();
        float seconds = -1;
        bool on = false;
        std::string why;
        if (jsonv::isNumber(arg) && jsonv::readFloat(arg, seconds, why) && seconds >= 0) a->seconds = seconds;
        else if (!jsonv::readBool(arg, on) || !on) {
            error = "jetAutoplay takes true or a number of seconds, got " + jsonv::describe(arg);
            return nullptr;
        }
        return a;
    });

}  // namespace
