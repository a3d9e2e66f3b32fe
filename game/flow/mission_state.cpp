/*
 * Keeps one shared mission record and the rules for changing it. Components reach it through
 * mission(); the outcome flags go through decideWon and decideLost, which each check the opposite
 * flag first. A full reset replaces the whole record, while the per-mission reset touches chosen
 * fields.
 */
#include "game/flow/mission_state.h"

#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "game/flow/game_controller.h"
#include "game/flow/pref_keys.h"

namespace flow {

MissionState& mission() {
    static MissionState state;
    return state;
}

void resetMission() { mission() = MissionState{}; }

void resetMissionRun() {
    MissionState& m = mission();
    // Defaults are copied from a fresh record, so they follow the struct's initializers. A new
    // per-mission field needs its own line here, or it carries over.
    const MissionState fresh;
    m.isGameOver = fresh.isGameOver;
    m.isMissionComplete = fresh.isMissionComplete;
    m.isPause = fresh.isPause;
    m.isMissionFailedUnKilled = fresh.isMissionFailedUnKilled;
    m.PlayerHealth = fresh.PlayerHealth;
    m.enemyKilled = fresh.enemyKilled;
    m.FireActionCameraBullet = fresh.FireActionCameraBullet;
    m.firstLevelActionCameraFirstEnemy = fresh.firstLevelActionCameraFirstEnemy;
    m.ShowRewardHealthDia = fresh.ShowRewardHealthDia;
    m.lockBroken = fresh.lockBroken;
    m.giveRewards = fresh.giveRewards;
    m.firstFire = fresh.firstFire;
}

bool missionStarted() { return mission().instance.get() != nullptr; }

bool decideWon() {
    MissionState& m = mission();
    if (m.isGameOver) return false;
    m.isMissionComplete = true;
    return true;
}

bool decideLost(bool targetEscaped) {
    MissionState& m = mission();
    if (m.isMissionComplete) return false;
    m.isGameOver = true;
    if (targetEscaped) m.isMissionFailedUnKilled = true;
    return true;
}

bool inOperation() { return eng::scenes::currentName() == kOperationsScene; }

int ruleMission() {
    const int n = prefkeys::read(prefkeys::LoadLevelNow);
    // In an operation, 0 and 10 both become 9 while 4 stays 4; elsewhere the stored number passes
    // unchanged.
    if (inOperation() && (n < 1 || n > 9)) return 9;
    return n;
}

}  // namespace flow

namespace {
[[maybe_unused]] const bool kMissionReset = eng::registerStaticReset([] { flow::resetMission(); });
}  // namespace
