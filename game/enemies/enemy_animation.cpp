/*
 * Keeps a clock for each named clip of an enemy and decides which one counts as playing; nothing
 * here poses or draws a model. Scene data fills the list through the codec, callers switch clips
 * by name during the frame, and advance moves the clocks in the late frame. That order matters,
 * because a clip displaced by play keeps its time until the next advance. An unknown name changes
 * nothing and reads as false or zero.
 */
#include "game/enemies/enemy_animation.h"

#include <nlohmann/json.hpp>

#include "engine/core/registry.h"
#include "engine/core/world.h"

using eng::Json;

namespace eng {
// A clip in scene data: {"name": "Walk", "length": 1.2, "wrap": "loop" | "once" | "hold"}.
template <>
struct FieldCodec<EnemyClip> {
    static void read(EnemyClip& c, const Json& j, LoadContext& ctx) {
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
            ctx.error("a clip needs a \"name\", got " + j.dump());
            return;
        }
        c.name = j["name"].get<std::string>();
        if (j.contains("length")) {
            // Zero is refused as well as negatives because normalizedTime divides by the length;
            // on an error the clip keeps its previous length.
            if (j["length"].is_number() && j["length"].get<float>() > 0) c.length = j["length"].get<float>();
            else ctx.error("clip \"" + c.name + "\": length must be a positive number");
        }
        if (j.contains("wrap")) {
            std::string w = j["wrap"].is_string() ? j["wrap"].get<std::string>() : "";
            if (w == "loop") c.wrap = EnemyClip::Wrap::Loop;
            else if (w == "once") c.wrap = EnemyClip::Wrap::Once;
            else if (w == "hold") c.wrap = EnemyClip::Wrap::Hold;
            else ctx.error("clip \"" + c.name + "\": wrap must be loop, once or hold");
        }
    }
    static void remap(EnemyClip&, const Remapper&) {}
    static const char* kind() { return "clip"; }
};
}  // namespace eng

ENG_COMPONENT(EnemyAnimation) {
    t.field("clips", &EnemyAnimation::clips);
    t.field("playOnStart", &EnemyAnimation::playOnStart);
}

EnemyClip* EnemyAnimation::clip(const std::string& name) {
    // With duplicate names the first clip in the list wins. The pointer refers into the vector, so
    // it must not be kept across a change to clips.
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}
const EnemyClip* EnemyAnimation::clip(const std::string& name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void EnemyAnimation::play(const std::string& name) {
    EnemyClip* target = clip(name);
    if (!target) return;
    // Marks the displaced clips as fading instead of rewinding them, which lets a second play in
    // the same frame bring one back at its old time.
    for (auto& c : clips)
        if (&c != target && c.playing) c.playing = false, c.fadingOut = true;
    // A clip that had stopped starts again; one that plays (or fades out) goes on where it is.
    if (!target->playing && !target->fadingOut) target->time = 0;
    // A Hold clip resting on its end still counts as playing, so playing it again leaves it there
    // and does not restart it.
    target->playing = true;
    target->fadingOut = false;
}

void EnemyAnimation::crossFade(const std::string& name, float) { play(name); }

void EnemyAnimation::stopAll() {
    for (auto& c : clips) c.playing = false, c.fadingOut = false, c.time = 0;
}

bool EnemyAnimation::isPlaying(const std::string& name) const {
    const EnemyClip* c = clip(name);
    return c && c->playing;
}

bool EnemyAnimation::isPlayingAny() const {
    for (auto& c : clips)
        if (c.playing) return true;
    return false;
}

float EnemyAnimation::normalizedTime(const std::string& name) const {
    const EnemyClip* c = clip(name);
    return c ? c->time / c->length : 0.0f;
}
void EnemyAnimation::setNormalizedTime(const std::string& name, float t) {
    if (EnemyClip* c = clip(name)) c->time = t * c->length;
}
void EnemyAnimation::setSpeed(const std::string& name, float s) {
    if (EnemyClip* c = clip(name)) c->speed = s;
}
float EnemyAnimation::speed(const std::string& name) const {
    const EnemyClip* c = clip(name);
    return c ? c->speed : 0.0f;
}
float EnemyAnimation::length(const std::string& name) const {
    const EnemyClip* c = clip(name);
    return c ? c->length : 0.0f;
}
void EnemyAnimation::setWrap(const std::string& name, EnemyClip::Wrap w) {
    if (EnemyClip* c = clip(name)) c->wrap = w;
}

void EnemyAnimation::advance(float dt) {
    for (auto& c : clips) {
        // The frame in which this clip could resume is over, so its time is dropped before the
        // playing clips move on.
        if (c.fadingOut) c.fadingOut = false, c.time = 0;
        if (!c.playing) continue;
        c.time += dt * c.speed;
        // A Loop clip that passes its end matches neither branch below and keeps counting: with
        // length 1.2 and time 1.8, normalizedTime gives 1.5.
        if (c.time < c.length) continue;
        if (c.wrap == EnemyClip::Wrap::Once) {
            c.playing = false;
            // A finished Once clip therefore reads as normalized time 0, not 1; callers detect its
            // end through isPlaying.
            c.time = 0;
        } else if (c.wrap == EnemyClip::Wrap::Hold) {
            c.time = c.length;  // stays on its last frame, still reported as playing
        }
    }
}

void EnemyAnimation::onStart() {
    if (!playOnStart.empty()) play(playOnStart);
}

void EnemyAnimation::onLateFrame() { advance(eng::time().deltaTime); }
