// PrisonerAI: the prisoner of mission 9. He cowers in his cell while the base is quiet, runs
// about it in fear once the shooting starts, and walks out through the opened door when the lock
// has been shot. The lock is shown only while no counted enemy is left: it can be broken only
// then, so the mission can always still be won (and shooting it early changes nothing).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng { class NavAgent; }

class PrisonerAI : public eng::Component {
public:
    std::vector<eng::ObjectRef> patrolPointsInsidePrison;
    bool selectNextPt = true;
    eng::Ref<eng::NavAgent> myAgent;
    std::string runInside;
    std::vector<std::string> afraidAnims;
    int currentDest = 0;
    eng::ObjectRef AfterMissionCompletePoint, door, lockGO;

    /// Whether the prison lock has been shot (the mission state's flag).
    static bool lockBroken();

    void selectNextPtTrue() { selectNextPt = true; }

    void onEnable() override;
    void onFrame() override;

private:
    void goTo(eng::Vec3 p);
    void playClip(const std::string& clip);
    bool near(const eng::ObjectRef& point, float radius) const;
    std::string afraid() const { return afraidAnims.empty() ? std::string() : afraidAnims.front(); }
};
