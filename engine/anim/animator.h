// Animator: a small state machine over named parameters that drives the Animation player on the
// same object. Each state plays one clip; transitions leave a state (or any state) when all of
// their conditions on the parameters hold, blending into the next clip over their blend time.
//
// Scene data:
//   "parameters":  [ {"name": "AnimValue", "type": "int", "default": 0} ]     type: int, float, bool, trigger
//   "states":      [ {"name": "Hover", "clip": "HoverLoop", "speed": 1} ]
//   "transitions": [ {"from": "Hover", "to": "Climb", "blend": 0.25,
//                     "conditions": [ {"parameter": "AnimValue", "mode": "equals", "value": 1} ]} ]
//   "defaultState": "Hover"
// Condition modes: "equals", "notEquals", "greater", "less" (against value), "true", "false". "from":
// "any" (or empty) leaves any other state. A transition may also wait for "exitTime", a normalized
// time of the state's clip; one without conditions waits for its clip's end (exitTime 1).
// A trigger is a bool that a transition using it clears when it fires.
//
// Parameters keep their values across disabling; enabling the animator, or reactivating its
// object, restarts it in its default state. Without an Animation component the states still
// change (headless scenes need no clips).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng {

struct AnimatorParameter {
    std::string name;
    std::string type = "float";  ///< int, float, bool, trigger
    float defaultValue = 0;
};
struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
};
struct AnimatorCondition {
    std::string parameter;
    std::string mode = "true";
    float value = 0;
};
struct AnimatorTransition {
    std::string from;  ///< "" or "any": from every other state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float blend = 0.25f;
    float exitTime = -1;  ///< < 0: none
};

template <>
struct FieldCodec<AnimatorParameter> {
    static void read(AnimatorParameter& v, const Json& j, LoadContext& ctx);
    static void remap(AnimatorParameter&, const Remapper&) {}
    static const char* kind() { return "animator parameter"; }
};
template <>
struct FieldCodec<AnimatorState> {
    static void read(AnimatorState& v, const Json& j, LoadContext& ctx);
    static void remap(AnimatorState&, const Remapper&) {}
    static const char* kind() { return "animator state"; }
};
template <>
struct FieldCodec<AnimatorCondition> {
    static void read(AnimatorCondition& v, const Json& j, LoadContext& ctx);
    static void remap(AnimatorCondition&, const Remapper&) {}
    static const char* kind() { return "animator condition"; }
};
template <>
struct FieldCodec<AnimatorTransition> {
    static void read(AnimatorTransition& v, const Json& j, LoadContext& ctx);
    static void remap(AnimatorTransition&, const Remapper&) {}
    static const char* kind() { return "animator transition"; }
};

class Animator : public Component {
public:
    // Scene-set fields.
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  ///< the first state when empty

    void setInteger(const std::string& name, int v);
    int getInteger(const std::string& name) const;
    void setFloat(const std::string& name, float v);
    float getFloat(const std::string& name) const;
    void setBool(const std::string& name, bool v);
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool hasParameter(const std::string& name) const;

    /// The state it is in ("" before its first step with no states).
    const std::string& currentState() const { return current_; }
    bool isInState(const std::string& name) const { return current_ == name; }
    /// Seconds in the current state, scaled by its speed.
    float stateTime() const { return stateTime_; }
    /// Goes to a state now (blend 0 switches at once); false when there is no such state.
    bool enterState(const std::string& name, float blend = 0);

    /// Checks transitions and moves the state on (the animation step does this every frame).
    void step(float dt);

    void onEnable() override;

    // Callable by name (buttons, scheduled calls).
    void SetTrigger(std::string name) { setTrigger(name); }

private:
    struct Param {
        float value = 0;
        bool trigger = false;
    };
    Param* param(const std::string& name, bool forWriting);
    const Param* findParam(const std::string& name) const;
    const AnimatorState* findState(const std::string& name) const;
    bool holds(const AnimatorCondition& c) const;
    float stateNormalizedTime() const;
    void enterDefault();

    std::map<std::string, Param> params_;
    std::vector<std::string> warned_;
    std::string current_;
    float stateTime_ = 0;
    bool pendingDefault_ = true;
};

}  // namespace eng
