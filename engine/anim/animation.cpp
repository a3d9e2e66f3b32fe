/*
 * Plays named animation clips on an object and writes the sampled positions, rotations and scales
 * to it and its children. A component enters the system's list when it is enabled, and the system
 * then advances the active ones each step. A clip name becomes a ClipState on first use, holding
 * its time, speed, weight and fade. Calls such as play, crossFade and stop change those states
 * alone; the transforms change when advance has moved the times, fired the clip events and called
 * writePose. Stopping a clip therefore leaves its last written pose in place.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_library.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"

namespace eng {

using anim::AnimationClip;
using anim::TrackProperty;
using anim::WrapMode;

ENG_COMPONENT(Animation) {
    t.field("clips", &Animation::clips);
    t.field("defaultClip", &Animation::defaultClip);
    t.field("playAutomatically", &Animation::playAutomatically);
    t.field("animateWhenNotVisible", &Animation::animateWhenNotVisible);
    t.field("speeds", &Animation::speeds);
    t.method("Play", &Animation::Play);
    t.method("Stop", &Animation::Stop);
}

// ---- the system -------------------------------------------------------------------------------

namespace {
// Nothing reads this constant: its initialiser registers the system during static initialisation,
// so no explicit call is needed.
[[maybe_unused]] const bool kSystem = registerSystem<AnimationSystem>();

// A component calls track at each enable, so the same one arrives again after a disable. A second
// entry would step it twice a frame and play it at double speed.
template <class T>
void trackOnce(std::vector<Ref<T>>& list, T* c) {
    Ref<T> r(c);
    if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}
template <class T>
void prune(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}
}  // namespace

AnimationSystem* AnimationSystem::of(World& w) { return w.system<AnimationSystem>(); }
void AnimationSystem::track(Animation* a) { trackOnce(animations_, a); }
void AnimationSystem::track(Animator* a) { trackOnce(animators_, a); }

void AnimationSystem::advance(World&, float dt) {
    // Entries whose component is gone are dropped before the copies are made. Disabled components
    // stay listed and are skipped below, so they resume when enabled again.
    prune(animators_);
    prune(animations_);
    // Copies: a hook run from here (a clip event) may enable more components.
    const std::vector<Ref<Animator>> animators = animators_;
    // Tested again for each entry, because a hook run by an earlier one may have disabled or
    // destroyed this one since the copy was made.
    for (const Ref<Animator>& r : animators)
        if (Animator* a = r.get(); a && a->isActiveAndEnabled() && !a->destroyed()) a->step(dt);
    const std::vector<Ref<Animation>> animations = animations_;
    for (const Ref<Animation>& r : animations)
        if (Animation* a = r.get(); a && a->isActiveAndEnabled() && !a->destroyed()) a->advance(dt);
}

// ---- Animation --------------------------------------------------------------------------------

Animation::Animation(const Animation& o)
    : Component(o),
      clips(o.clips),
      defaultClip(o.defaultClip),
      playAutomatically(o.playAutomatically),
      animateWhenNotVisible(o.animateWhenNotVisible),
      speeds(o.speeds),
      states_(o.states_),
      extraClips_(o.extraClips_) {
    // Resolved targets belong to the original's tree: a copy finds its own.
    for (ClipState& s : states_) s.targets.clear();
}

// Finds the state for a name, or makes it on first use, which is why even const queries can add to
// states_. A listed name takes its clip from the library and its speed from the same index in
// speeds, or 1 if that list is shorter. An unlisted name is looked for in extraClips_, then in the
// library if it is the default clip. Returns null, and stores nothing, when no clip is found.
Animation::ClipState* Animation::stateQuiet(const std::string& name) const {
    for (ClipState& s : states_)
        if (s.name == name) return &s;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    auto listed = std::find(clips.begin(), clips.end(), name);
    if (listed != clips.end()) {
        clip = anim::findClip(name);
        std::size_t i = std::size_t(listed - clips.begin());
        if (i < speeds.size()) speed = speeds[i];
    } else {
        for (const auto& c : extraClips_)
            if (c && c->name == name) clip = c;
        if (!clip && !name.empty() && name == defaultClip) clip = anim::findClip(name);
    }
    if (!clip) return nullptr;
    ClipState s;
    s.name = name;
    s.clip = std::move(clip);
    s.speed = speed;
    states_.push_back(std::move(s));
    return &states_.back();
}

// The variant for calls that need the clip, such as play and setSpeed: a wrong name is logged.
// Queries, stop and rewind use stateQuiet and stay silent.
Animation::ClipState* Animation::state(const std::string& name) const {
    ClipState* s = stateQuiet(name);
    if (!s) log::warning("Animation on " + object().path() + " has no clip \"" + name + "\"");
    return s;
}

// The name is listed first so that stateQuiet looks it up in the library. It stays listed even
// when the result is false.
bool Animation::addClip(const std::string& name) {
    if (std::find(clips.begin(), clips.end(), name) == clips.end()) clips.push_back(name);
    return stateQuiet(name) != nullptr;
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    // Names are unique in extraClips_: a clip with a known name replaces the earlier entry. Null
    // was turned away above, so the entries can be dereferenced here.
    for (auto& c : extraClips_)
        if (c->name == clip->name) {
            c = clip;
            return;
        }
    extraClips_.push_back(std::move(clip));
}

void Animation::stopState(ClipState& s) {
    s.playing = false;
    s.time = 0;
    s.weight = s.targetWeight = s.fadeRate = 0;
    s.endReported = false;
}

// Switches to one clip at full weight with no fade. An unknown name returns before anything is
// stopped, so the current clip plays on. A target that is already playing keeps its time, so
// calling this every frame does not restart it.
bool Animation::play(const std::string& name) {
    ClipState* target = state(name);
    if (!target) return false;
    for (ClipState& s : states_)
        if (&s != target) stopState(s);
    if (!target->playing) {
        target->time = 0;
        target->endReported = false;
    }
    target->playing = true;
    target->weight = target->targetWeight = 1;
    target->fadeRate = 0;
    return true;
}

bool Animation::play() { return !defaultClip.empty() && play(defaultClip); }

bool Animation::crossFade(const std::string& name, float seconds) {
    // Written as a negation so that NaN, like zero and negative lengths, switches at once and
    // never reaches the divisions below.
    if (!(seconds > 0)) return play(name);
    ClipState* target = state(name);
    if (!target) return false;
    if (!target->playing) {
        target->time = 0;
        target->weight = 0;
        target->endReported = false;
        target->playing = true;
    }
    target->targetWeight = 1;
    // The rate is for a full rise from 0 to 1. A target already at weight 0.5 gets there in half
    // the given time.
    target->fadeRate = 1.0f / seconds;
    for (ClipState& s : states_) {
        if (&s == target || !s.playing) continue;
        s.targetWeight = 0;
        // Scaled by the current weight: at 0.5 with a fade of 0.25 s the rate is 2 per second,
        // reaching 0 after 0.25 s. The floor keeps the rate above zero for a state of weight 0,
        // since advance stops a faded state only inside its fadeRate > 0 branch.
        s.fadeRate = std::max(s.weight, 1e-3f) / seconds;  // every other clip is out when this one is in
    }
    return true;
}

void Animation::stop() {
    for (ClipState& s : states_) stopState(s);
}

void Animation::stop(const std::string& name) {
    if (ClipState* s = stateQuiet(name)) stopState(*s);
}

// Clearing endReported matters for a Once clip at its end: otherwise the next advance would stop
// it instead of playing it again.
void Animation::rewind(const std::string& name) {
    if (ClipState* s = stateQuiet(name)) {
        s->time = 0;
        s->endReported = false;
    }
}

bool Animation::isPlaying(const std::string& name) const {
    for (const ClipState& s : states_)
        if (s.name == name) return s.playing;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const ClipState& s) { return s.playing; });
}

// A successful query also creates the state, so later calls find it directly.
bool Animation::hasClip(const std::string& name) const { return stateQuiet(name) != nullptr; }

float Animation::clipLength(const std::string& name) const {
    const ClipState* s = stateQuiet(name);
    return s ? s->clip->length : 0.0f;
}

// Not wrapped for looping clips, whose time keeps growing: a 2 s clip at time 5 gives 2.5. An
// unknown or zero-length clip gives 0.
float Animation::normalizedTime(const std::string& name) const {
    const ClipState* s = stateQuiet(name);
    return s && s->clip->length > 0 ? s->time / s->clip->length : 0.0f;
}

// Moves the time without starting the clip: 0.25 on a 2 s clip sets 0.5 s. Negative values become
// 0, and values above 1 are kept.
void Animation::setNormalizedTime(const std::string& name, float t) {
    ClipState* s = state(name);
    if (!s || !std::isfinite(t)) return;
    s->time = std::max(0.0f, t) * s->clip->length;
    if (s->time < s->clip->length) s->endReported = false;
}

float Animation::time(const std::string& name) const {
    const ClipState* s = stateQuiet(name);
    return s ? s->time : 0.0f;
}

float Animation::speed(const std::string& name) const {
    const ClipState* s = stateQuiet(name);
    return s ? s->speed : 1.0f;
}

void Animation::setSpeed(const std::string& name, float v) {
    if (ClipState* s = state(name); s && std::isfinite(v)) s->speed = v;
}

float Animation::weight(const std::string& name) const {
    for (const ClipState& s : states_)
        if (s.name == name) return s.playing ? s.weight : 0.0f;
    return 0.0f;
}

void Animation::onEnable() {
    if (AnimationSystem* sys = AnimationSystem::of(object().world())) sys->track(this);
    restartDefault();
}

// Drops a default start still waiting for the next step; the clip states are left as they are
// until onEnable restarts the default.
void Animation::onDisable() { pendingDefault_ = false; }

void Animation::restartDefault() {
    pendingDefault_ = false;
    if (!playAutomatically) return;
    if (defaultClip.empty()) {
        // Fields set by code after the component was added: try once more at the next step.
        pendingDefault_ = true;
        return;
    }
    stop();
    play(defaultClip);
}

// Sends the events in the interval after from, up to and including to, so one lying exactly on a
// step's end fires once. An event at time 0 would never be after from, hence the special case for
// a step that starts at 0. Time that stands still or runs backwards fires nothing.
void Animation::fireEvents(const ClipState& s, float from, float to) {
    const AnimationClip& c = *s.clip;
    if (c.events.empty() || to <= from) return;
    auto fire = [&](const anim::ClipEvent& e) { object().send(e.method); };
    if (c.wrap == WrapMode::Loop) {
        // Every pass over an event's time counts, also several loops in one step.
        const float len = c.length;
        const double firstLoop = std::floor(from / len);
        // With a length of 2, an event at 0.5 and a step from 1.9 to 4.6, the loops start at 0, 2
        // and 4. The event falls at 0.5, 2.5 and 4.5, and the last two fire.
        for (double loop = firstLoop; loop * len <= to; loop += 1) {
            for (const anim::ClipEvent& e : c.events) {
                const double at = loop * len + e.time;
                if ((at > from || (from == 0 && at == 0)) && at <= to) fire(e);
            }
        }
        return;
    }
    // Time may run past the length under other wrap modes; events are matched against the clip's
    // one pass.
    const float end = std::min(to, c.length);
    for (const anim::ClipEvent& e : c.events)
        if ((e.time > from || (from == 0 && e.time == 0)) && e.time <= end) fire(e);
}

void Animation::advance(float dt) {
    if (pendingDefault_) {
        // Cleared before the attempt, so a default clip that is still empty is not waited for any
        // longer.
        pendingDefault_ = false;
        if (playAutomatically && !defaultClip.empty()) {
            stop();
            play(defaultClip);
        }
    }
    // By index: a clip event may add clips (a deque keeps references, not iterators).
    for (std::size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = states_[i];
        if (!s.playing) continue;
        const AnimationClip& c = *s.clip;
        // The step after the end was shown: the state is now reset, its time going back to 0.
        if (c.wrap == WrapMode::Once && s.endReported) {
            stopState(s);
            continue;
        }
        const float from = s.time;
        // A negative speed runs the clip backwards, and it then rests at 0 while still counting as
        // playing.
        s.time = std::max(0.0f, s.time + dt * s.speed);
        if (c.wrap == WrapMode::Once && s.time >= c.length) {
            s.time = c.length;  // shows its last frame and reports 1 for one frame, then stops
            s.endReported = true;
        }
        fireEvents(s, from, s.time);
        if (!s.playing) continue;  // an event stopped it
        if (s.fadeRate > 0) {
            // Clamping to the target makes the weight land on it exactly, so the equality test
            // below can end the fade.
            if (s.weight < s.targetWeight) s.weight = std::min(s.targetWeight, s.weight + s.fadeRate * dt);
            else s.weight = std::max(s.targetWeight, s.weight - s.fadeRate * dt);
            if (s.weight == s.targetWeight) s.fadeRate = 0;
            if (s.targetWeight <= 0 && s.weight <= 0) stopState(s);
        }
    }
    writePose();
}

// Caches a state's targets by track index, which spares the path lookup on each frame. A reference
// that has become empty falls through to the lookup by path.
GameObject* Animation::target(ClipState& s, std::size_t track) {
    if (s.targets.size() != s.clip->tracks.size()) s.targets.assign(s.clip->tracks.size(), ObjectRef());
    ObjectRef& r = s.targets[track];
    if (GameObject* o = r.get()) return o;
    GameObject* o = target(s.clip->tracks[track].path);
    r = o ? o->ref() : ObjectRef();
    return o;
}

GameObject* Animation::target(const std::string& path) {
    auto it = targets_.find(path);
    if (it != targets_.end()) {
        if (GameObject* o = it->second.get()) return o;
        if (!it->second.isNull()) targets_.erase(it);  // that child is gone: look again
        else return nullptr;                          // missing, and already reported
    }
    GameObject* o = path.empty() ? &object() : object().findChild(path);
    if (!o) log::warning("Animation on " + object().path() + ": no child \"" + path + "\" to animate");
    // A missing child is stored as a null reference, so its warning appears once and the tree is
    // not searched for it every frame.
    targets_[path] = o ? o->ref() : ObjectRef();
    return o;
}

void Animation::writePose() {
    struct Blend {
        const std::string* path;
        TrackProperty property;
        Vec3 sum;
        Quat rot{0, 0, 0, 0};
        float weight = 0;
        int count = 0;
        Vec3 single;  // exact value when one clip alone drives it
    };
    // The usual case, one clip and no fade: write its keys straight through.
    const ClipState* only = nullptr;
    int active = 0;
    for (const ClipState& s : states_)
        if (s.playing && s.weight > 0) {
            only = &s;
            ++active;
        }
    if (active == 0) return;
    if (active == 1) {
        // The cast lets target fill this state's cache. The weight is not used here: a lone clip
        // is written at full strength even during a fade.
        ClipState& s = const_cast<ClipState&>(*only);
        const AnimationClip& c = *s.clip;
        const float lt = c.localTime(s.time);
        for (std::size_t i = 0; i < c.tracks.size(); ++i) {
            const anim::Track& tr = c.tracks[i];
            GameObject* o = target(s, i);
            if (!o) continue;
            const Vec3 v = tr.sample(lt);
            Transform& t = o->transform();
            if (tr.property == TrackProperty::Position) t.setLocalPosition(v);
            else if (tr.property == TrackProperty::Scale) t.setLocalScale(v);
            else t.setLocalRotation(Quat::euler(v));
        }
        return;
    }
    // Several clips are active: gather one entry per path and property, then write each once. The
    // path pointers stay valid because the states keep their clips alive.
    std::vector<Blend> blends;
    for (const ClipState& s : states_) {
        if (!s.playing || s.weight <= 0) continue;
        const AnimationClip& c = *s.clip;
        const float lt = c.localTime(s.time);
        for (const anim::Track& tr : c.tracks) {
            const Vec3 v = tr.sample(lt);
            Blend* b = nullptr;
            for (Blend& x : blends)
                if (x.property == tr.property && *x.path == tr.path) b = &x;
            if (!b) {
                blends.push_back({&tr.path, tr.property, {}, {0, 0, 0, 0}, 0, 0, {}});
                b = &blends.back();
            }
            b->single = v;
            ++b->count;
            // Weights need not add up to 1, so the sum is divided out at the end: positions 2 and
            // 8 at weights 0.5 and 0.25 give 3 / 0.75 = 4.
            b->weight += s.weight;
            if (tr.property == TrackProperty::Rotation) {
                Quat q = Quat::euler(v);
                // A quaternion and its negative are the same rotation, but adding opposite signs
                // would cancel them out. The first one meets a zero sum, so it is kept as it is.
                if (dot(q, b->rot) < 0) q = {-q.x, -q.y, -q.z, -q.w};  // blend the short way round
                b->rot = {b->rot.x + q.x * s.weight, b->rot.y + q.y * s.weight, b->rot.z + q.z * s.weight,
                          b->rot.w + q.w * s.weight};
            } else {
                b->sum += v * s.weight;
            }
        }
    }
    for (const Blend& b : blends) {
        GameObject* o = target(*b.path);
        if (!o) continue;
        Transform& t = o->transform();
        switch (b.property) {
            case TrackProperty::Position:
                t.setLocalPosition(b.count == 1 ? b.single : b.sum / b.weight);
                break;
            case TrackProperty::Scale:
                t.setLocalScale(b.count == 1 ? b.single : b.sum / b.weight);
                break;
            case TrackProperty::Rotation:
                // Normalising takes the place of the division by weight. A property driven by one
                // clip uses that clip's exact value, whatever its weight.
                t.setLocalRotation(b.count == 1 ? Quat::euler(b.single) : b.rot.normalized());
                break;
        }
    }
}

}  // namespace eng
