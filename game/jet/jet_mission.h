// How a jet mission ends. It is won when every enemy aircraft and ground target of the mission is
// destroyed: the game-over screen shows the win, the score is paid into "TotalCash" and the next
// mission opens on the map. It is lost when the jet's hit points run out, when it hits the ground,
// or when its fuel has run out and it has glided down for a few seconds.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"

namespace jet {
/// The highest jet mission open on the map (1 on a new install).
int openMissions();
/// Records that mission `n` was won: mission n + 1 opens (never more than six).
void missionWon(int n);
inline constexpr int kMissionCount = 6;
}  // namespace jet

class JetMission : public eng::Component {
public:
    std::vector<std::string> targetTags{"EnemyJet", "GroundTarget"};
    float glideSeconds = 4;  ///< how long a jet out of fuel glides before the mission is lost
    float groundClearance = 2;

    enum class State { Flying, Won, Lost };
    void onStart() override;
    void onFrame() override;
    State state() const { return state_; }
    int remaining() const;
    /// The mission number from the scene name "Scene<n>d".
    int missionNumber() const { return number_; }

private:
    void win();
    void lose(const std::string& why);
    State state_ = State::Flying;
    int number_ = 0;
    bool sawTargets_ = false;
    bool airborne_ = false;  // has climbed clear of the ground since take-off
};
