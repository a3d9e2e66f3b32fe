// Path tweens: move a scene object along a path of points (linear or curved, open or closed),
// speed- or duration-based, with easing, orientation along the path, loops, and partial playback
// from one point to the next, on scaled frame time.
//
//   tween::PathOptions o;
//   o.curved = true;
//   o.speed = 5;                      // units per second (o.speedBased = false: o.speed is seconds)
//   o.startPaused = true;
//   o.autoKill = false;               // keep it after the end so legs can be replayed
//   TweenHandle t = tween::path(walker, points, o);
//   t.playSegment(2);                 // from point 2 to point 3, then pause exactly at point 3
//   co_await tween::waitFor(t);       // inside a timed sequence
//
// Tweens live in the World's TweenSystem and advance in the animation step of the frame. A
// handle tests false once its tween is gone (killed, completed with autoKill, or its object
// destroyed); every call through a dead handle is a safe no-op.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/time/sequence.h"
#include "engine/tween/easing.h"
#include "engine/tween/path.h"

namespace eng {
class GameObject;
}

namespace eng::tween {

enum class LoopMode { Restart, Yoyo };

/// Axes held still, combinable; the values are those scene data uses.
enum AxisLock : int { LockNone = 0, LockX = 2, LockY = 4, LockZ = 8, LockW = 16 };

struct PathOptions {
    bool curved = false;        ///< Catmull-Rom through the points instead of straight legs
    bool closed = false;        ///< a last leg back to the first point
    bool speedBased = true;     ///< speed is units per second; otherwise seconds for the whole path
    float speed = 5;
    Ease ease = Ease::Linear;   ///< over the whole path (also when it is played leg by leg)
    bool orientToPath = false;  ///< face along the path
    float lookAhead = 0;        ///< how far ahead to look, as a share of the path (0: the tangent)
    int lockRotation = LockNone;  ///< rotation axes kept as they are (AxisLock bits)
    int lockPosition = LockNone;  ///< position axes kept as they are (AxisLock bits)
    bool local = false;         ///< drive the local position (and rotation) instead of the world ones
    int loops = 1;              ///< times to play; -1 forever
    LoopMode loopMode = LoopMode::Restart;
    bool startPaused = false;
    bool autoKill = true;       ///< remove the tween when it completes
    float timeScale = 1;
    std::function<void()> onComplete;
    std::function<void(int)> onWaypoint;  ///< the node just reached (a closed path's end is node count)
};

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(std::uint32_t index, std::uint32_t gen) : index_(index), gen_(gen) {}
    explicit operator bool() const;
    bool operator==(const TweenHandle&) const = default;

    void play();
    void pause();
    void kill();
    /// Back to the start (first loop) and play.
    void restart();
    /// Puts the object on node i and holds there (or plays on to the end with andPlay).
    void gotoWaypoint(int i, bool andPlay = false);
    /// Puts the object on node i and plays to node i + 1 only, where it pauses exactly on that
    /// node and reports the leg done.
    void playSegment(int i);

    bool isPlaying() const;
    /// Every loop played (a tween kept with autoKill false stays complete until replayed).
    bool isComplete() const;
    /// The leg started by playSegment has reached its end node.
    bool segmentDone() const;
    /// Seconds played within the current loop (unscaled by easing).
    float elapsed() const;
    /// Duration of one loop in seconds.
    float duration() const;
    /// Position within the current loop, 0..1, before easing.
    float percentage() const;
    float timeScale() const;
    /// 0 halts it in place; 2 doubles its speed.
    void setTimeScale(float s);
    /// The node the tween reached last (or starts from).
    int currentWaypoint() const;
    const Path* path() const;

    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return gen_; }

private:
    std::uint32_t index_ = 0;
    std::uint32_t gen_ = 0;
};

/// A path tween moving `target` through `points` (at least one). The object is put on the first
/// point at once unless the path starts paused.
TweenHandle path(GameObject* target, std::vector<Vec3> points, const PathOptions& options = {});

/// Kills every tween of an object; returns how many.
int killAllOf(GameObject* target);
int pauseAllOf(GameObject* target);
int playAllOf(GameObject* target);
/// Tweens of an object still alive.
std::vector<TweenHandle> tweensOf(GameObject* target);
int aliveCount();

/// A wait for a timed sequence: ends when the tween's current leg is done, when it completes,
/// or when it is gone. A pause from elsewhere does not end the wait.
WaitUntil waitFor(TweenHandle handle);

}  // namespace eng::tween
