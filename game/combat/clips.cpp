/*
 * Routes clip requests for an object to whichever animation player it carries. The functions in
 * combat::clips try the engine's player first, then the soldiers' one, then ClipStandIn, and the
 * first one found handles the request alone. The two real players take part only when their macros
 * below are set. ClipStandIn moves no pose: play sets a name and a zero clock, onFrame advances
 * the clock, and normalizedTime divides it by the clip's length.
 */
#include "game/combat/clips.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

#if defined(COMBAT_HAS_ANIM) && __has_include("engine/anim/animation.h")
#include "engine/anim/animation.h"
// Set only when the build flag is on and the header exists; the branches that name this player
// test it, so the file builds without it.
#define COMBAT_ENGINE_ANIM 1
#endif

#if defined(COMBAT_HAS_ENEMY_ANIM) && __has_include("game/enemies/enemy_animation.h")
#include "game/enemies/enemy_animation.h"
#define COMBAT_SOLDIER_ANIM 1
#endif

using namespace eng;

// The name's index in clips picks the entry in lengths. A missing, zero or negative length gives
// 1, so normalizedTime never divides by zero.
float ClipStandIn::lengthOf(const std::string& name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i] == name) return i < lengths.size() && lengths[i] > 0 ? lengths[i] : 1.0f;
    return 1.0f;
}
bool ClipStandIn::hasClip(const std::string& name) const {
    return std::find(clips.begin(), clips.end(), name) != clips.end();
}
void ClipStandIn::play(const std::string& name) {
    // An unknown name leaves the current clip and its clock running.
    if (!hasClip(name)) return;
    playing = name;
    // Playing the clip that is already on starts it again from zero.
    elapsed = 0;
}
void ClipStandIn::onFrame() {
    // Nothing ends a clip here: elapsed runs on past the length and playing keeps the name until
    // another play or stopAll.
    if (!playing.empty()) elapsed += time().deltaTime;
}

// Only the clip table is registered; playing and elapsed are runtime state.
ENG_COMPONENT(ClipStandIn) {
    t.field("clips", &ClipStandIn::clips);
    t.field("lengths", &ClipStandIn::lengths);
}

namespace combat::clips {

#if defined(COMBAT_ENGINE_ANIM)
static Animation* engineAnim(const GameObject& o) { return o.get<Animation>(); }
#endif

bool present(const GameObject& o) {
#if defined(COMBAT_ENGINE_ANIM)
    if (engineAnim(o)) return true;
#endif
#if defined(COMBAT_SOLDIER_ANIM)
    if (o.get<EnemyAnimation>()) return true;
#endif
    return o.get<ClipStandIn>() != nullptr;
}

void play(GameObject& o, const std::string& name) {
#if defined(COMBAT_ENGINE_ANIM)
    if (Animation* a = engineAnim(o)) {
        a->play(name);
        return;
    }
#endif
#if defined(COMBAT_SOLDIER_ANIM)
    if (auto* a = o.get<EnemyAnimation>()) {
        if (a->has(name)) a->play(name);
        return;
    }
#endif
    if (auto* s = o.get<ClipStandIn>()) s->play(name);
}

void crossFade(GameObject& o, const std::string& name, float seconds) {
#if defined(COMBAT_ENGINE_ANIM)
    if (Animation* a = engineAnim(o)) {
        a->crossFade(name, seconds);
        return;
    }
#endif
#if defined(COMBAT_SOLDIER_ANIM)
    if (auto* a = o.get<EnemyAnimation>()) {
        if (a->has(name)) a->crossFade(name, seconds);
        return;
    }
#endif
    if (auto* s = o.get<ClipStandIn>()) s->play(name);
}

void stopAll(GameObject& o) {
#if defined(COMBAT_ENGINE_ANIM)
    if (Animation* a = engineAnim(o)) {
        a->stop();
        return;
    }
#endif
#if defined(COMBAT_SOLDIER_ANIM)
    if (auto* a = o.get<EnemyAnimation>()) {
        a->stopAll();
        return;
    }
#endif
    // Clearing the name is enough to stop: onFrame no longer counts, and the next play resets
    // elapsed.
    if (auto* s = o.get<ClipStandIn>()) s->playing.clear();
}

bool isPlaying(const GameObject& o, const std::string& name) {
#if defined(COMBAT_ENGINE_ANIM)
    if (Animation* a = engineAnim(o)) return a->isPlaying(name);
#endif
#if defined(COMBAT_SOLDIER_ANIM)
    if (auto* a = o.get<EnemyAnimation>()) return a->has(name) && a->isPlaying(name);
#endif
    auto* s = o.get<ClipStandIn>();
    return s && s->playing == name;
}

bool has(const GameObject& o, const std::string& name) {
#if defined(COMBAT_ENGINE_ANIM)
    if (Animation* a = engineAnim(o)) return a->hasClip(name);
#endif
#if defined(COMBAT_SOLDIER_ANIM)
    if (auto* a = o.get<EnemyAnimation>()) return a->has(name);
#endif
    auto* s = o.get<ClipStandIn>();
    return s && s->hasClip(name);
}

float normalizedTime(const GameObject& o, const std::string& name) {
#if defined(COMBAT_ENGINE_ANIM)
    if (Animation* a = engineAnim(o)) return a->normalizedTime(name);
#endif
#if defined(COMBAT_SOLDIER_ANIM)
    if (auto* a = o.get<EnemyAnimation>()) return a->has(name) ? a->normalizedTime(name) : 0.0f;
#endif
    auto* s = o.get<ClipStandIn>();
    // A clip that is not the current one reads 0, the same as one just started; isPlaying tells
    // the two apart.
    if (!s || s->playing != name) return 0;
    // With a 2 s clip, 1.5 s elapsed gives 0.75 and 3 s gives 1.5.
    return s->elapsed / s->lengthOf(name);
}

}  // namespace combat::clips
