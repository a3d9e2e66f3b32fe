// What soldiers do before the alarm besides patrolling. A leader walks his patrol to a speaking
// spot and addresses his men there (LeaderAddressSwitcher hands him between his patrol and
// LeaderAddressing); guards cycle through idle clips on timers (BeforeFireIdleAnims). At the
// player's first shot each gives the soldier back to his ordinary alert behaviour and goes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

/// Cross-fades clip `index` over 0.7 s and schedules the next after `timers[index]` seconds.
class IdleClipCycle : public eng::Component {
public:
    std::vector<int> timers;  ///< seconds, one per clip
    int index = 0;

    void NextAnimation();

protected:
    virtual const std::vector<std::string>& clips() const = 0;
};

class LeaderAddressing : public IdleClipCycle {
public:
    eng::ObjectRef lookDirection;  ///< what the leader faces while he speaks
    std::vector<std::string> Anims;

    void onEnable() override;
    void onFrame() override;

protected:
    const std::vector<std::string>& clips() const override { return Anims; }

private:
    bool started_ = false;
};

class LeaderAddressSwitcher : public eng::Component {
public:
    eng::ObjectRef destination;  ///< the speaking spot
    void onFrame() override;
};

class BeforeFireIdleAnims : public IdleClipCycle {
public:
    std::vector<std::string> idleAnims;  ///< an empty entry keeps the timing and plays nothing

    void onEnable() override;
    void onFrame() override;

protected:
    const std::vector<std::string>& clips() const override { return idleAnims; }

private:
    bool started_ = false;
};
