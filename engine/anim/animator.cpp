/*
 * Reads a scene's parameters, states and transitions, and runs them as a state machine that tells
 * the Animation player on the same object which clip to play. onEnable registers with the
 * AnimationSystem and enters the default state. From then on step adds the frame's time, tests the
 * transitions in list order and passes the first that holds to enterState. Parameter values are
 * floats whatever their declared type. They sit in params_ once written; until then, reads fall
 * back to the declared default.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/clip_library.h"
#include "engine/core/object.h"
#include "engine/log/log.h"

namespace eng {

ENG_COMPONENT(Animator) {
    t.field("parameters", &Animator::parameters);
    t.field("states", &Animator::states);
    t.field("transitions", &Animator::transitions);
    t.field("defaultState", &Animator::defaultState);
    t.method("SetTrigger", &Animator::SetTrigger);
}

// ---- scene data -------------------------------------------------------------------------------

namespace {
// On false the codecs below return at once and leave the element as it came in.
bool expectObject(const Json& j, LoadContext& ctx, const char* what) {
    if (jsonv::isObject(j)) return true;
    ctx.error(std::string("an ") + what + " must be a JSON object, got " + jsonv::describe(j));
    return false;
}
// A missing key leaves out untouched, so the struct's initializer serves as the default, such as
// "float" for a parameter's type. A reported error does not stop the caller, which goes on to read
// the other keys.
void readText(const Json& j, const char* key, std::string& out, LoadContext& ctx, bool required) {
    const Json* value = jsonv::member(j, key);
    if (!value) {
        if (required) ctx.error(std::string("\"") + key + "\" is missing in " + jsonv::describe(j));
        return;
    }
    if (!jsonv::readString(*value, out)) ctx.error(std::string("\"") + key + "\" must be a text, got " + jsonv::describe(*value));
}
// Booleans are tried first and stored as 1 or 0, so a bool parameter may be written with
// "default": true. A missing key keeps the old value, which is how exitTime stays at -1 and blend
// at 0.25.
void readNumber(const Json& j, const char* key, float& out, LoadContext& ctx) {
    const Json* value = jsonv::member(j, key);
    if (!value) return;
    bool b = false;
    std::string why;
    if (jsonv::readBool(*value, b)) out = b ? 1.0f : 0.0f;
    else if (!jsonv::isNumber(*value)) ctx.error(std::string("\"") + key + "\" must be a number, got " + jsonv::describe(*value));
    else if (!jsonv::readFloat(*value, out, why)) ctx.error(std::string("\"") + key + "\": " + why);
}
// These words must match the comparisons in holds(). A mode listed here without a branch there
// would act as "true".
const char* const kModes[] = {"equals", "notEquals", "greater", "less", "true", "false"};
const char* const kTypes[] = {"int", "float", "bool", "trigger"};
}  // namespace

void FieldCodec<AnimatorParameter>::read(AnimatorParameter& v, const Json& j, LoadContext& ctx) {
    if (!expectObject(j, ctx, "animator parameter")) return;
    readText(j, "name", v.name, ctx, true);
    readText(j, "type", v.type, ctx, false);
    if (std::find(std::begin(kTypes), std::end(kTypes), v.type) == std::end(kTypes))
        ctx.error("parameter \"" + v.name + "\": type must be int, float, bool or trigger, got \"" + v.type + "\"");
    readNumber(j, "default", v.defaultValue, ctx);
}

void FieldCodec<AnimatorState>::read(AnimatorState& v, const Json& j, LoadContext& ctx) {
    if (!expectObject(j, ctx, "animator state")) return;
    readText(j, "name", v.name, ctx, true);
    readText(j, "clip", v.clip, ctx, false);
    readNumber(j, "speed", v.speed, ctx);
}

void FieldCodec<AnimatorCondition>::read(AnimatorCondition& v, const Json& j, LoadContext& ctx) {
    if (!expectObject(j, ctx, "animator condition")) return;
    readText(j, "parameter", v.parameter, ctx, true);
    readText(j, "mode", v.mode, ctx, false);
    if (std::find(std::begin(kModes), std::end(kModes), v.mode) == std::end(kModes))
        ctx.error("condition on \"" + v.parameter +
                  "\": mode must be equals, notEquals, greater, less, true or false, got \"" + v.mode + "\"");
    readNumber(j, "value", v.value, ctx);
}

void FieldCodec<AnimatorTransition>::read(AnimatorTransition& v, const Json& j, LoadContext& ctx) {
    if (!expectObject(j, ctx, "animator transition")) return;
    readText(j, "from", v.from, ctx, false);
    readText(j, "to", v.to, ctx, true);
    readNumber(j, "blend", v.blend, ctx);
    readNumber(j, "exitTime", v.exitTime, ctx);
    // Without this key the list stays empty, which step() treats as met, with an exit time of 1
    // unless one is given.
    if (const Json* conditions = jsonv::member(j, "conditions"))
        FieldCodec<std::vector<AnimatorCondition>>::read(v.conditions, *conditions, ctx);
}

// ---- parameters -------------------------------------------------------------------------------

static const AnimatorParameter* declared(const std::vector<AnimatorParameter>& list, const std::string& name) {
    // With duplicate names the first declaration wins. The result points into the vector, so it
    // must not be kept across a change to the list.
    for (const AnimatorParameter& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

// Finds the stored value or creates it from the declaration. With forWriting set the result is
// never null, which the setters rely on when they dereference it. Without it, an undeclared name
// gives null and stores nothing.
Animator::Param* Animator::param(const std::string& name, bool forWriting) {
    auto it = params_.find(name);
    if (it != params_.end()) return &it->second;
    const AnimatorParameter* d = declared(parameters, name);
    if (!d && forWriting && !parameters.empty() &&
        std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        // Kept all the same, so nothing is lost, but a misspelt name never moves a transition.
        warned_.push_back(name);
        log::warning("Animator on " + object().path() + " has no parameter \"" + name + "\"");
    }
    if (!d && !forWriting) return nullptr;
    Param& p = params_[name];
    // The default is copied at this first access, so a later change to the declaration no longer
    // affects the stored value.
    if (d) {
        p.value = d->defaultValue;
        p.trigger = d->type == "trigger";
    }
    return &p;
}

// Unlike param(), this does not create an entry, so the const getters leave params_ as it is.
const Animator::Param* Animator::findParam(const std::string& name) const {
    auto it = params_.find(name);
    if (it != params_.end()) return &it->second;
    return nullptr;
}

bool Animator::hasParameter(const std::string& name) const {
    return declared(parameters, name) || params_.count(name);
}

// The int is stored as a float, which is exact up to 16777216; 16777217 would read back as
// 16777216.
void Animator::setInteger(const std::string& name, int v) { param(name, true)->value = float(v); }
void Animator::setFloat(const std::string& name, float v) { param(name, true)->value = v; }
void Animator::setBool(const std::string& name, bool v) { param(name, true)->value = v ? 1.0f : 0.0f; }
// Marks the parameter as a trigger even if it was declared as a bool or not at all, so that step()
// clears it after use. The mark stays: a later setBool changes just the value.
void Animator::setTrigger(const std::string& name) {
    Param* p = param(name, true);
    p->value = 1;
    p->trigger = true;
}
void Animator::resetTrigger(const std::string& name) {
    if (Param* p = param(name, false)) p->value = 0;
}

namespace {
// found is tested for null and nothing else. It is a void pointer because Param is private to
// Animator and cannot be named in this free function.
float valueOf(const std::vector<AnimatorParameter>& decl, const std::string& name, const void* found, float v) {
    if (found) return v;
    const AnimatorParameter* d = declared(decl, name);
    return d ? d->defaultValue : 0.0f;
}
}  // namespace

// The conversion cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
int Animator::getInteger(const std::string& name) const { return int(getFloat(name)); }
float Animator::getFloat(const std::string& name) const {
    const Param* p = findParam(name);
    return valueOf(parameters, name, p, p ? p->value : 0.0f);
}
bool Animator::getBool(const std::string& name) const { return getFloat(name) != 0.0f; }

// ---- states -----------------------------------------------------------------------------------

const AnimatorState* Animator::findState(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// An unknown parameter reads as 0, so "equals" 0, "less" 1 and "false" hold for it. "equals"
// compares floats exactly, which suits ints and bools better than computed values.
bool Animator::holds(const AnimatorCondition& c) const {
    const float v = getFloat(c.parameter);
    if (c.mode == "equals") return v == c.value;
    if (c.mode == "notEquals") return v != c.value;
    if (c.mode == "greater") return v > c.value;
    if (c.mode == "less") return v < c.value;
    if (c.mode == "false") return v == 0.0f;
    return v != 0.0f;  // "true"
}

// Works from the animator's own stateTime_, not the player's time, so exit times also work without
// an Animation. The result is not wrapped: 3 seconds in a 2 second clip give 1.5.
float Animator::stateNormalizedTime() const {
    const AnimatorState* s = findState(current_);
    if (!s || s->clip.empty()) return stateTime_ > 0 ? 1.0f : 0.0f;  // no clip: it ends at once
    // The player is asked first because it can hold clips added as objects; the library is the
    // fallback.
    if (Animation* a = get<Animation>(); a && a->hasClip(s->clip)) {
        const float len = a->clipLength(s->clip);
        return len > 0 ? stateTime_ / len : 1.0f;
    }
    auto clip = anim::findClip(s->clip);
    // A clip that cannot be found counts as ended, so an exit time up to 1 does not hold the
    // machine in this state.
    return clip && clip->length > 0 ? stateTime_ / clip->length : 1.0f;
}

// An unknown name returns before anything changes. True means the state was entered, even when
// there is no player or no clip to start; the player then carries on with what it was playing.
bool Animator::enterState(const std::string& name, float blend) {
    const AnimatorState* s = findState(name);
    if (!s) {
        log::warning("Animator on " + object().path() + " has no state \"" + name + "\"");
        return false;
    }
    current_ = name;
    stateTime_ = 0;
    // Keeps the next step() from replacing a state chosen by code with the default one.
    pendingDefault_ = false;
    Animation* a = get<Animation>();
    if (!a || s->clip.empty() || !a->addClip(s->clip)) return true;
    a->setSpeed(s->clip, s->speed);
    // A clip still playing, for instance one fading out or shared by two states, keeps its place,
    // while stateTime_ starts again from 0.
    if (!a->isPlaying(s->clip)) a->rewind(s->clip);
    if (blend > 0) a->crossFade(s->clip, blend);
    else a->play(s->clip);
    return true;
}

// The flag is dropped even when there are no states. States filled in by code must therefore be
// there before the first step after enabling; later, code has to call enterState itself.
void Animator::enterDefault() {
    pendingDefault_ = false;
    if (states.empty()) {
        current_.clear();
        return;
    }
    enterState(defaultState.empty() ? states.front().name : defaultState);
}

void Animator::onEnable() {
    if (AnimationSystem* sys = AnimationSystem::of(object().world())) sys->track(this);
    // States may be filled by code after the component was added; then the first step enters.
    if (states.empty()) pendingDefault_ = true;
    else enterDefault();
}

void Animator::step(float dt) {
    if (pendingDefault_) enterDefault();
    if (current_.empty()) return;
    const AnimatorState* s = findState(current_);
    // Time is added before the transitions are tested, so exit times already count this frame. At
    // speed 2, a dt of 0.02 adds 0.04.
    stateTime_ += dt * (s ? s->speed : 1.0f);
    for (const AnimatorTransition& t : transitions) {
        const bool anyState = t.from.empty() || t.from == "any";
        // A transition from any state skips its own target, or it would restart that state on each
        // step while its conditions hold. One that names the same state in from and to is allowed
        // and does restart it.
        if (anyState ? t.to == current_ : t.from != current_) continue;
        bool ok = std::all_of(t.conditions.begin(), t.conditions.end(),
                              [this](const AnimatorCondition& c) { return holds(c); });
        // A given exitTime applies together with the conditions. With -1 the value becomes 1 if
        // there are no conditions, and stays negative, meaning no wait, if there are some.
        const float exitTime = t.exitTime >= 0 ? t.exitTime : (t.conditions.empty() ? 1.0f : -1.0f);
        if (ok && exitTime >= 0) ok = stateNormalizedTime() >= exitTime;
        if (!ok) continue;
        // Clearing comes after the transition is chosen, so a trigger stays set until a transition
        // uses it, and setting it once does not carry the machine through two transitions in a
        // row.
        for (const AnimatorCondition& c : t.conditions)  // a trigger is used up by the transition
            if (auto it = params_.find(c.parameter); it != params_.end() && it->second.trigger) it->second.value = 0;
        enterState(t.to, t.blend);
        return;  // one transition per step
    }
}

}  // namespace eng
