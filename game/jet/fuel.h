// The fuel limit of a free flight (FuelDecreaser): once it runs out the controls are covered, the
// engine dies and the jet glides down out of control. And the jet mode's collision reward
// (CollisionCashChecker).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"

class FuelDecreaser : public eng::Component {
public:
    float timeToEndMission = 120;
    eng::ObjectRef fuelImage, slider, buttonHider, HealthBlinker, FuelBeep, elevatorGO1, elevatorGO2;

    void onEnable() override;
    void onFrame() override;
    float left() const { return left_; }
    bool empty() const { return begun_ && left_ <= 0; }
    /// Seconds since the fuel ran out (0 while there is fuel).
    float emptyFor() const { return emptyFor_; }

private:
    bool begun_ = false;
    float full_ = 0, left_ = 0, emptyFor_ = 0;
};

class CollisionCashChecker : public eng::Component {
public:
    int Amount = 100;
    void onContact(const eng::Contact& c) override;

private:
    bool paid_ = false;
};
