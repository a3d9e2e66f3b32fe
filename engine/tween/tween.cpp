/*
 * Moves objects along paths over time and lets game code steer that through handles. The system
 * owns the tweens in slots; a handle holds a slot index and a generation and is looked up again on
 * each call, so a stale one does nothing. Each advance() steps the tweens, reports the nodes
 * passed and places the objects. Callbacks may kill the very tween being stepped, so memory is
 * freed only after the pass and the code checks alive() after a callback before going on.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/tween/tween_system.h"

namespace eng::tween {

namespace {
// The initializer makes the call during static initialization; the value itself is not read here.
[[maybe_unused]] const bool kRegistered = registerSystem<TweenSystem>();

// Null while there is no current world, so callers have to test the result.
TweenSystem* sys() {
    World* w = World::current();
    return w ? TweenSystem::of(*w) : nullptr;
}
Tween* resolve(const TweenHandle& h) {
    TweenSystem* s = sys();
    return s ? s->get(h) : nullptr;
}

// Puts the current value back on each axis whose lock bit is set; the bits can be combined.
Vec3 keepLocked(Vec3 v, Vec3 current, int lock) {
    if (lock & LockX) v.x = current.x;
    if (lock & LockY) v.y = current.y;
    if (lock & LockZ) v.z = current.z;
    return v;
}
}  // namespace

// ---- Tween ------------------------------------------------------------------------------------

float Tween::nodeTime(int i) const {
    const float len = path.length();
    if (len <= 0 || duration <= 0) return 0;
    return duration * inverseEase(options.ease, path.nodeDistance(i) / len);
}

float Tween::distanceAt(float seconds) const {
    // With no duration there is nothing to divide by, and the tween counts as being at the end.
    if (duration <= 0) return path.length();
    return ease(options.ease, seconds / duration) * path.length();
}

// ---- TweenSystem ------------------------------------------------------------------------------

TweenSystem* TweenSystem::of(World& w) { return w.system<TweenSystem>(); }

// Reuses the slot freed last, if there is one. The slot keeps its generation count, so handles to
// its former tween do not match the new one.
TweenHandle TweenSystem::add(std::unique_ptr<Tween> t) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = std::uint32_t(slots_.size());
        slots_.push_back({});
    }
    slots_[index].tween = std::move(t);
    return TweenHandle(index, slots_[index].gen);
}

// Returns null for a dead tween or a destroyed target even before reap() has cleared the slot.
Tween* TweenSystem::get(TweenHandle h) const {
    if (h.generation() == 0 || h.index() >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index()];
    if (s.gen != h.generation() || !s.tween || s.tween->dead) return nullptr;
    if (!s.tween->target) return nullptr;  // its object is gone: so is the tween
    return s.tween.get();
}

void TweenSystem::kill(TweenHandle h) {
    if (h.generation() == 0 || h.index() >= slots_.size()) return;
    Slot& s = slots_[h.index()];
    if (s.gen != h.generation() || !s.tween || s.tween->dead) return;
    s.tween->dead = true;
    ++s.gen;  // every handle to it tests false from now on
    // During advance() the tween stays allocated, because step() may be calling its callback at
    // this moment.
    if (!iterating_) reap();
}

// Paused and completed tweens count too, as long as they have not been killed and their object
// exists.
int TweenSystem::aliveCount() const {
    int n = 0;
    for (const Slot& s : slots_)
        if (s.tween && !s.tween->dead && s.tween->target) ++n;
    return n;
}

void TweenSystem::reap() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        // Also keeps a slot that is already free from entering free_ twice.
        if (!s.tween) continue;
        if (!s.tween->dead && !s.tween->target) {  // the object was destroyed
            s.tween->dead = true;
            // kill() has already raised the generation of the tweens it marked; here it is raised
            // for those that lost their object.
            ++s.gen;
        }
        if (s.tween->dead) {
            s.tween.reset();
            free_.push_back(i);
        }
    }
}

// The pointer is compared first, so t is dereferenced only while the slot still owns it.
bool TweenSystem::alive(std::uint32_t index, const Tween* t) const {
    return index < slots_.size() && slots_[index].tween.get() == t && !t->dead;
}

void TweenSystem::advance(World&, float dt) {
    iterating_ = true;
    // Tweens made by callbacks during this pass wait for the next frame.
    const std::uint32_t n = std::uint32_t(slots_.size());
    for (std::uint32_t i = 0; i < n; ++i) step(i, dt);
    iterating_ = false;
    reap();
}

// Places the object at the node exactNode, or by the tween's time if that is no valid node. Time
// and direction must be set before the call, because the rotation is taken from them even when a
// node is given.
void TweenSystem::applyPose(Tween& t, int exactNode) {
    GameObject* obj = t.target.get();
    if (!obj) return;
    Transform& tr = obj->transform();
    const PathOptions& o = t.options;
    const float len = t.path.length();
    const float d = t.distanceAt(t.pathTime());
    Vec3 p = exactNode >= 0 && exactNode < t.path.nodeCount() ? t.path.nodes()[exactNode] : t.path.pointAt(d);

    const Vec3 current = o.local ? tr.localPosition() : tr.position();
    p = keepLocked(p, current, o.lockPosition);
    if (o.local) tr.setLocalPosition(p);
    else tr.setPosition(p);

    if (!o.orientToPath || len <= 0) return;
    // Look along the direction of travel: ahead on the way out, behind on a yoyo's way back.
    const float ahead = o.lookAhead > 0 ? o.lookAhead * len : std::max(len * 1e-3f, 1e-3f);
    // The look-ahead distance is a share of the path length: 0.05 on a path of 200 looks 10 units
    // ahead. Without one, a thousandth of the length is used, but at least 0.001.
    const float sign = t.forward ? 1.0f : -1.0f;
    Vec3 here = t.path.pointAt(d);
    Vec3 dir = t.path.pointAt(d + sign * ahead) - here;
    if (dir.sqrLength() < 1e-10f) dir = here - t.path.pointAt(d - sign * ahead);  // at an open end
    // Both neighbouring points coincide with this one, so there is no direction and the rotation
    // stays as it is.
    if (dir.sqrLength() < 1e-10f) return;
    Quat q = Quat::lookRotation(dir.normalized(), Vec3::up());
    // Locks are per axis, so the rotation takes a detour through Euler angles, but only when an
    // axis is locked.
    if (o.lockRotation & (LockX | LockY | LockZ)) {
        Vec3 e = q.eulerAngles();
        Vec3 now = o.local ? tr.localEulerAngles() : tr.eulerAngles();
        q = Quat::euler(keepLocked(e, now, o.lockRotation));
    }
    if (o.local) tr.setLocalRotation(q);
    else tr.setRotation(q);
}

// Reports the nodes between two times in the order of travel. The start is excluded and the end
// included, so a node on the border of two steps is reported once: with nodes at 0, 5 and 10,
// moving from 4 to 10 reports 5 and 10, and the way back then reports 5 and 0.
void TweenSystem::crossNodes(std::uint32_t index, Tween& t, float from, float to) {
    const float d0 = t.distanceAt(from), d1 = t.distanceAt(to);
    const int nodes = t.path.nodeCount();
    auto reach = [&](int i) {
        // Set before the callback, so that currentWaypoint() already agrees with the node being
        // reported.
        t.lastNode = i;
        if (t.options.onWaypoint) t.options.onWaypoint(i);
        return alive(index, &t);
    };
    if (d1 > d0) {
        for (int i = 0; i < nodes; ++i) {
            float nd = t.path.nodeDistance(i);
            if (nd > d0 && nd <= d1 && !reach(i)) return;
        }
    } else if (d1 < d0) {
        for (int i = nodes - 1; i >= 0; --i) {
            float nd = t.path.nodeDistance(i);
            if (nd < d0 && nd >= d1 && !reach(i)) return;
        }
    }
}

void TweenSystem::finishLoop(std::uint32_t index, Tween& t) {
    ++t.loopsDone;
    const int loops = t.options.loops;
    // A negative count loops without end, and 0 plays once like 1. In yoyo mode the way out and
    // the way back count as two loops.
    if (loops >= 0 && t.loopsDone >= std::max(loops, 1)) {
        t.loopTime = t.duration;
        t.playing = false;
        t.complete = true;
        // The final state and the exact end pose are in place before onComplete runs, so the
        // callback sees a completed tween.
        applyPose(t, t.forward ? t.path.nodeCount() - 1 : 0);
        if (t.options.onComplete) t.options.onComplete();
        // The callback may have killed the tween already. The generation is read from the slot
        // afresh, since it changes with a kill.
        if (alive(index, &t) && t.options.autoKill) kill(TweenHandle(index, slots_[index].gen));
        return;
    }
    t.loopTime = 0;
    if (t.options.loopMode == LoopMode::Yoyo) t.forward = !t.forward;
    else t.lastNode = 0;
}

void TweenSystem::step(std::uint32_t index, float dt) {
    Slot& slot = slots_[index];
    Tween* t = slot.tween.get();
    if (!t || t->dead) return;
    if (!t->target) {
        kill(TweenHandle(index, slot.gen));
        return;
    }
    if (!t->playing) return;
    float remaining = dt * t->options.timeScale;
    if (!(remaining > 0)) return;  // time scale 0 (or a paused clock) holds it in place

    if (t->segmentEnd >= 0) {
        const int end = t->segmentEnd;
        const float endTime = t->nodeTime(end);
        // A leg has no nodes inside it, so only its end is reported.
        t->loopTime = std::min(t->loopTime + remaining, endTime);
        // Time beyond the end of the leg is dropped. The flags are set before onWaypoint, so the
        // callback can call playSegment() for the next leg, and nothing after it overwrites that.
        if (t->loopTime >= endTime) {
            t->playing = false;
            t->segmentEnd = -1;
            t->segmentDone = true;
            t->lastNode = end;
            applyPose(*t, end);
            if (t->options.onWaypoint) t->options.onWaypoint(end);
            return;
        }
        applyPose(*t);
        return;
    }

    // Whole playback, loop after loop.
    for (int guard = 0; remaining > 0 && t->playing && guard < 64; ++guard) {
        // Each turn uses up at most the rest of one loop. With duration 1, 0.75 played and 0.5
        // remaining, the first turn takes 0.25 and the next loop gets the other 0.25. After 64
        // turns, the time left over is dropped.
        const float from = t->pathTime();
        const float use = std::min(remaining, std::max(t->duration - t->loopTime, 0.0f));
        t->loopTime += use;
        remaining -= use;
        // Has to come before finishLoop(), which resets the time and may flip the direction. The
        // object still stands at its earlier pose while these callbacks run.
        crossNodes(index, *t, from, t->pathTime());
        if (!alive(index, t)) return;
        if (t->loopTime >= t->duration) {
            finishLoop(index, *t);
            // A completed tween has its final pose from finishLoop() already.
            if (!alive(index, t) || t->complete) return;
            if (t->duration <= 0) break;  // an empty path loops once per frame, not forever
        }
    }
    applyPose(*t);
}

// ---- handles ----------------------------------------------------------------------------------

TweenHandle::operator bool() const { return resolve(*this) != nullptr; }

// Has no effect on a completed tween; restart() or gotoWaypoint() clears that state first.
void TweenHandle::play() {
    Tween* t = resolve(*this);
    if (!t || t->complete) return;
    // After a finished leg the tween holds on its node until the next leg is asked for.
    if (t->segmentDone && t->segmentEnd < 0) return;
    t->playing = true;
}

void TweenHandle::pause() {
    if (Tween* t = resolve(*this)) t->playing = false;
}

void TweenHandle::kill() {
    if (TweenSystem* s = sys()) s->kill(*this);
}

// Goes back to the first loop, leaves single-leg playback and puts the object on node 0 at once,
// not at the next step.
void TweenHandle::restart() {
    Tween* t = resolve(*this);
    if (!t) return;
    t->loopTime = 0;
    t->forward = true;
    t->loopsDone = 0;
    t->complete = false;
    t->segmentEnd = -1;
    t->segmentDone = false;
    t->lastNode = 0;
    t->playing = true;
    TweenSystem::applyPose(*t, 0);
}

// Jumps to a node, clamped to the path, and turns the direction forward. Unlike restart(), it
// keeps the number of loops done.
void TweenHandle::gotoWaypoint(int i, bool andPlay) {
    Tween* t = resolve(*this);
    if (!t || t->path.nodeCount() == 0) return;
    i = std::clamp(i, 0, t->path.nodeCount() - 1);
    t->forward = true;
    t->loopTime = t->nodeTime(i);
    t->complete = false;
    t->segmentEnd = -1;
    t->segmentDone = false;
    t->lastNode = i;
    t->playing = andPlay;
    TweenSystem::applyPose(*t, i);
}

void TweenHandle::playSegment(int i) {
    Tween* t = resolve(*this);
    if (!t) return;
    if (i < 0 || i >= t->path.legCount()) {
        log::warning("tween: no leg " + std::to_string(i) + " on a path of " +
                     std::to_string(t->path.nodeCount()) + " nodes");
        return;
    }
    gotoWaypoint(i, true);
    // Set after gotoWaypoint(), which clears it. Leg i runs from node i to node i + 1, so a path
    // of 4 nodes has legs 0 to 2.
    t->segmentEnd = i + 1;
}

bool TweenHandle::isPlaying() const {
    const Tween* t = resolve(*this);
    return t && t->playing;
}
bool TweenHandle::isComplete() const {
    const Tween* t = resolve(*this);
    return t && t->complete;
}
bool TweenHandle::segmentDone() const {
    const Tween* t = resolve(*this);
    return t && t->segmentDone;
}
float TweenHandle::elapsed() const {
    const Tween* t = resolve(*this);
    return t ? t->loopTime : 0.0f;
}
float TweenHandle::duration() const {
    const Tween* t = resolve(*this);
    return t ? t->duration : 0.0f;
}
// Progress in time within the current loop, before easing; 0 for a tween without duration.
float TweenHandle::percentage() const {
    const Tween* t = resolve(*this);
    return t && t->duration > 0 ? clamp01(t->loopTime / t->duration) : 0.0f;
}
float TweenHandle::timeScale() const {
    const Tween* t = resolve(*this);
    return t ? t->options.timeScale : 0.0f;
}
void TweenHandle::setTimeScale(float s) {
    // Negative, infinite and NaN scales become 0, which holds the tween in place.
    if (Tween* t = resolve(*this)) t->options.timeScale = std::isfinite(s) && s > 0 ? s : 0.0f;
}
int TweenHandle::currentWaypoint() const {
    const Tween* t = resolve(*this);
    return t ? t->lastNode : 0;
}
// Points into the tween itself, so it must not be kept beyond the tween's life.
const Path* TweenHandle::path() const {
    const Tween* t = resolve(*this);
    return t ? &t->path : nullptr;
}

// ---- free functions ---------------------------------------------------------------------------

TweenHandle path(GameObject* target, std::vector<Vec3> points, const PathOptions& options) {
    TweenSystem* s = sys();
    if (!s || !target) return {};
    if (points.empty()) {
        log::warning("tween: a path for " + target->name() + " needs at least one point");
        return {};
    }
    auto t = std::make_unique<Tween>();
    t->target = ObjectRef(target);
    t->options = options;
    t->options.timeScale = std::isfinite(options.timeScale) && options.timeScale > 0 ? options.timeScale : 0.0f;
    t->path = Path(std::move(points), options.curved ? PathKind::Curved : PathKind::Linear, options.closed);
    // The speed field has two meanings: units per second if speedBased, otherwise the duration in
    // seconds. On a path of length 12, a speed of 4 gives 3 seconds in the first case and 4 in the
    // second.
    if (options.speedBased) {
        // A speed of 0 or less never gets anywhere: the tween stands at its start.
        t->duration = options.speed > 0 ? t->path.length() / options.speed : std::numeric_limits<float>::max();
    } else {
        t->duration = std::max(options.speed, 0.0f);
    }
    t->playing = !options.startPaused;
    Tween* raw = t.get();
    TweenHandle h = s->add(std::move(t));
    // The tween stays at its address when the slot takes it over, so raw is still valid. One that
    // starts paused leaves the object where it is for now.
    if (raw->playing) TweenSystem::applyPose(*raw, 0);
    return h;
}

int killAllOf(GameObject* target) {
    TweenSystem* s = sys();
    if (!s || !target) return 0;
    // The handles are collected first, because kill() outside advance() frees slots at once and
    // would change them during the walk.
    std::vector<TweenHandle> hs = tweensOf(target);
    for (TweenHandle h : hs) s->kill(h);
    return int(hs.size());
}

int pauseAllOf(GameObject* target) {
    std::vector<TweenHandle> hs = tweensOf(target);
    for (TweenHandle h : hs) h.pause();
    return int(hs.size());
}

// Returns how many tweens the object has, including those play() leaves as they are.
int playAllOf(GameObject* target) {
    std::vector<TweenHandle> hs = tweensOf(target);
    for (TweenHandle h : hs) h.play();
    return int(hs.size());
}

std::vector<TweenHandle> tweensOf(GameObject* target) {
    std::vector<TweenHandle> out;
    TweenSystem* s = sys();
    if (!s || !target) return out;
    s->forEachOf(target, [&](TweenHandle h, Tween&) { out.push_back(h); });
    return out;
}

int aliveCount() {
    TweenSystem* s = sys();
    return s ? s->aliveCount() : 0;
}

// An invalid handle ends the wait: both other tests are false for a killed tween, so without it
// the sequence would wait forever. A paused tween keeps it waiting.
WaitUntil waitFor(TweenHandle handle) {
    return WaitUntil{[handle] { return !handle || handle.segmentDone() || handle.isComplete(); }};
}

}  // namespace eng::tween
