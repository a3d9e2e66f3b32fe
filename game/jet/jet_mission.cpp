/*
 * Decides each frame whether the running mission goes on, is won or is lost. The mission number
 * comes from the scene's name, and the per-frame check counts live targets first, then looks at
 * the player's damage, fuel and height. The first verdict moves the state out of Flying, which
 * stops further checks. Only a win pays the score and can raise the saved mission progress.
 */
#include "game/jet/jet_mission.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "game/flow/pref_keys.h"
#include "game/jet/damage.h"
#include "game/jet/fuel.h"
#include "game/jet/jet_flight.h"
#include "game/jet/jet_map.h"

using namespace eng;
using namespace prefkeys;

namespace jet {

int openMissions() { return clamp(read(JetMissionsOpen), 1, kMissionCount); }

// Progress only rises: with 4 missions open, winning mission 2 again writes nothing. Number 0 (a
// scene with another name) and the last mission, 6, open nothing either.
void missionWon(int n) {
    if (n >= 1 && n < kMissionCount && openMissions() < n + 1) write(JetMissionsOpen, n + 1);
}

}  // namespace jet

void JetMission::onStart() { number_ = LevelPlaneFuncs::missionNumber(scenes::currentName()); }

int JetMission::remaining() const {
    int n = 0;
    for (const std::string& tag : targetTags)
        for (GameObject* o : findAllWithTag(tag))
            if (!o->destroyRequested()) {
                // A target without a DamageManager counts until its destruction is requested.
                auto* d = o->get<DamageManager>();
                if (!d || !d->dead()) ++n;
            }
    return n;
}

void JetMission::onFrame() {
    if (state_ != State::Flying) return;
    const int left = remaining();
    // Without this flag, a frame before any target exists would count as a win.
    if (left > 0) sawTargets_ = true;
    // Tested before the losses, so downing the last target in the frame the jet dies still wins.
    if (sawTargets_ && left == 0) {
        win();
        return;
    }
    GameObject* p = findWithTag("Player");
    if (!p) return;
    if (auto* d = p->get<DamageManager>(); d && (d->dead() || d->HP <= 0)) {
        lose("the jet was shot down");
        return;
    }
    if (auto* f = p->get<FuelDecreaser>(); f && f->empty() && f->emptyFor() >= glideSeconds) {
        lose("the jet ran out of fuel");
        return;
    }
    // Flying into the ground (a free-flight jet that has left it, or any jet gliding down).
    // A jet that took off counts once it has climbed clear; then the ground is fatal.
    auto* jc = p->get<JetController>();
    const bool flying = (jc && !JetController::Landed) || (p->get<FuelDecreaser>() && p->get<FuelDecreaser>()->empty());
    if (flying) {
        physics::RayHit hit;
        const Vec3 at = p->transform().position();
        // The ray starts 50 above the jet, so ground slightly above it is still found. With a
        // clearance of 2 it reaches 62: ground within 12 below counts as near, and a hit at 52 or
        // less is a crash.
        const bool near = physics::raycast(at + Vec3{0, 50, 0}, Vec3{0, -1, 0}, hit, 50 + groundClearance + 10) && hit.object &&
                          hit.object->compareTag("ground");
        if (!near) airborne_ = true;
        else if (airborne_ && hit.distance <= 50 + groundClearance) lose("the jet hit the ground");
    }
}

void JetMission::win() {
    state_ = State::Won;
    int score = 0;
    if (auto* gm = world().findComponent<GameManager>()) {
        score = gm->Score;
        gm->GameWon();
    }
    write(TotalCash, read(TotalCash) + score);
    jet::missionWon(number_);
    save();
    log::info("jet mission " + std::to_string(number_) + " won: score " + std::to_string(score));
}

void JetMission::lose(const std::string& why) {
    state_ = State::Lost;
    if (GameObject* p = findWithTag("Player")) {
        if (auto* j = p->get<JetController>()) j->setEnabled(false);
        if (auto* j = p->get<JetController1>()) j->setEnabled(false);
    }
    if (auto* gm = world().findComponent<GameManager>()) gm->GameOver();
    log::info("jet mission " + std::to_string(number_) + " lost: " + why);
}

ENG_COMPONENT(JetMission) {
    t.field("targetTags", &JetMission::targetTags);
    t.field("glideSeconds", &JetMission::glideSeconds);
    t.field("groundClearance", &JetMission::groundClearance);
}
