// The objective targets: the key enemy of a mission who must die before he gets away. He patrols
// like any soldier until the player's first shot, then (0.75 s later) runs his own escape route;
// at its last point he leaves the player's reach (vanishes, boards a vehicle or a helicopter) and,
// a few seconds later, the mission fails with a reason banner in the player's language. Killing
// him first removes him with every pending call, so nothing fails.
//
// One class per mission, named after it; each differs from Level1ObjectiveAI in a few steps:
//   Level2  patrols in order from point 0; the end of his quiet circuit is already an escape; his
//           van is sent off at speed 4.
//   Level4  idles slowly; no vehicle.       Level5  no vehicle.
//   Level6  waits for the intro to end and walks his escape route before any alarm; at its end he
//           boards the helicopter (FlyHeli 2 s later).
//   Level8  rides away as a child of his vehicle.
//   Level9  as Level6 without waiting for the intro.
//
// Distances are judged on the ground plane (the walkable mesh lifts a soldier a little above his
// markers). Arrival is within stopDistance; the escape needs strictly less. The agent halts a
// little inside stopDistance so that the escape test is met at the last point.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/enemies/objective_failure.h"

namespace eng {
class NavAgent;
}

class ObjectiveAI : public eng::Component {
public:
    bool isStatic = false;
    eng::Ref<eng::NavAgent> navAgent;
    float patrolspeed = 1.5f, runningSpeed = 4;
    std::string walkAnim = "Walk", runAnim = "Run";
    std::vector<eng::ObjectRef> patrolPoints;
    std::vector<eng::ObjectRef> runningPoints;  ///< the escape route; its last point is the escape point
    int PatrolIndex = 0, RunIndex = 0;
    float stopDistance = 2;
    bool ActivateToRun = false;
    float waitForNextPoint = 3;
    eng::ObjectRef currentDest;
    bool getInDestSelectionSequential = false;
    std::vector<std::string> StaticAnimations;
    eng::ObjectRef vehicle;  ///< what he escapes with (members 1, 2, 4, 5, 8)
    eng::ObjectRef Heli;     ///< the helicopter he boards (members 6, 9)
    eng::ObjectRef CanvasFailedReason;
    eng::Ref<eng::ui::Text> objectiveFailReasonText;

    void ActivationForRun() { ActivateToRun = true; }
    void SequentialPatrol();
    void SequentialRun();
    void ObjectiveFailed();

    void onEnable() override;
    void onFrame() override;

    /// The escape has happened (the failure is pending or done).
    bool escaped() const { return escaped_; }

protected:
    enum class FirstPatrol { Random, PatrolPointZero, EscapePointZero };
    struct Traits {
        FirstPatrol firstPatrol = FirstPatrol::Random;
        bool walksRouteBeforeAlarm = false;  ///< members 6 and 9
        bool escapeBeforeAlarm = false;      ///< checks the escape in the quiet state too
        bool holdLastRunPoint = false;       ///< the run index stays on the last point
        bool waitsForIntro = false;
    };
    virtual Traits traits() const { return {}; }
    virtual localization::Pair banner() const = 0;
    /// Extra set-up of a member when first enabled.
    virtual void firstEnable() {}
    /// The target leaves the player's reach; schedules ObjectiveFailed.
    virtual void escape();
    /// Where a quiet target's escape is checked (members with escapeBeforeAlarm).
    virtual eng::GameObject* quietEscapePoint() const;

    void disableAgent();
    void startVehicle() const;
    void hideBelowGround();
    eng::NavAgent* agent() const;

private:
    void patrolStep();
    void runStep();
    bool arrived(const eng::GameObject* point) const;   // within stopDistance
    bool escapedAt(const eng::GameObject* point) const; // closer than stopDistance
    void doEscape();
    bool initialised_ = false;
    bool escaped_ = false;
};

class Level1ObjectiveAI : public ObjectiveAI {
protected:
    localization::Pair banner() const override;
};

class Level2ObjectiveAI : public ObjectiveAI {
protected:
    Traits traits() const override;
    localization::Pair banner() const override;
    void firstEnable() override;
    void escape() override;
    eng::GameObject* quietEscapePoint() const override;
};

class Level4ObjectiveAI : public ObjectiveAI {
protected:
    localization::Pair banner() const override;
    void firstEnable() override;
    void escape() override;
};

class Level5ObjectiveAI : public ObjectiveAI {
protected:
    localization::Pair banner() const override;
    void escape() override;
};

/// Members 6 and 9: the target walks to a helicopter and flies off with it.
class HeliObjectiveAI : public ObjectiveAI {
public:
    float boardingHeight = 128.78f;  ///< his height once aboard
    void FlyHeli();

protected:
    Traits traits() const override;
    void firstEnable() override;
    void escape() override;
    eng::GameObject* quietEscapePoint() const override;
    /// The helicopter behaviour FlyHeli enables on Heli.
    virtual const char* heliBehaviour() const = 0;
    virtual float failureDelay() const = 0;
};

class Level6ObjectiveAI : public HeliObjectiveAI {
protected:
    Traits traits() const override;
    localization::Pair banner() const override;
    const char* heliBehaviour() const override { return "level6HelicopterAI"; }
    float failureDelay() const override;
};

class Level8ObjectiveAI : public ObjectiveAI {
public:
    float boardingHeight = 132.53f;  ///< his height once aboard the vehicle

protected:
    localization::Pair banner() const override;
    void escape() override;
};

class Level9ObjectiveAI : public HeliObjectiveAI {
public:
    Level9ObjectiveAI() { boardingHeight = 128.78f; }

protected:
    localization::Pair banner() const override;
    const char* heliBehaviour() const override { return "Level9HelicopterFlyingAI"; }
    float failureDelay() const override { return 7; }
};
