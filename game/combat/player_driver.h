// The built-in player used by the scenario steps "aim" and "fire" and by --autoplay: it turns the
// view through the look controller's input, presses the fire area as a finger would, and waits
// for the rifle's bolt between shots.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class GameObject;
}
class FPSController;
class FPSInputController;
class Gun;

namespace combat::driver {

/// Found again every frame (findRig), never kept: the pointers are only good for this frame.
struct Rig {
    eng::GameObject* player = nullptr;
    FPSController* look = nullptr;
    FPSInputController* input = nullptr;
    Gun* gun = nullptr;
    explicit operator bool() const { return player && look && input; }
};
/// The scene's player rig ("Player" with its look controller, input and current rifle).
Rig findRig();

/// Where to aim on an object: its collider's centre, else its body collider, else its position.
eng::Vec3 aimPoint(eng::GameObject& target);
/// Whether the view ray from the camera to `point` meets `target` (or one of its parts) first.
bool canSee(const Rig& rig, eng::GameObject& target, eng::Vec3 point);
/// The nearest active object with the tag that the player can see; null when none.
eng::GameObject* nearestVisibleWithTag(const Rig& rig, const std::string& tag);
/// The nearest visible head ("EnemyHead") of a living enemy ("EnemyRoot"); null when none.
/// With `objectivesOnly` only the mission's key targets count (see isObjectiveRole).
eng::GameObject* nearestEnemyHead(const Rig& rig, bool objectivesOnly = false);
/// Whether an enemy root's name is the role of a mission's key target ("High Priority",
/// "Commander", ...): the one a player is told to stop before he gets away.
bool isObjectiveRole(const std::string& rootName);

/// What a good player shoots next, among what he can see: the guard standing over a hostage,
/// then a fleeing objective target (the roots the enemy label names as objectives), then an oil
/// tanker's metal (one shot takes it and everyone near it), then the nearest enemy's head (one
/// whose fall wakes others, a tank's commander, only when no other is in sight); with no
/// enemy left, the prison lock. Null when there is nothing to shoot.
eng::GameObject* nextTarget(const Rig& rig);
/// Whether `target` (as chosen by nextTarget) is still worth a shot.
bool stillATarget(eng::GameObject* target);

/// Writes this frame's look input toward `point`. Returns true when the screen centre is on it
/// and the view has settled.
bool steer(const Rig& rig, eng::Vec3 point);
/// The same for a moving target: steers towards where it will be at the next step (`point`) and
/// tells whether the view is on where it is now (`now`).
bool steer(const Rig& rig, eng::Vec3 point, eng::Vec3 now);

/// The same through a game pad: holds the right stick ("3rd axis", "4th axis") where it gives the
/// look input steer() would write, so the view turns through the pad controls' own path (one
/// frame later, as a real stick's would). Needs the game-pad control chosen.
bool steerWithPad(const Rig& rig, eng::Vec3 point);
/// Lets go of the right stick.
void releasePadStick();

/// Seconds a bullet of the current rifle takes to reach `point`.
float bulletFlightTime(const Rig& rig, eng::Vec3 point);
/// Whether the rifle can fire now (ready, a round chambered, past the fire rate).
bool rifleReady(const Rig& rig);
/// Makes sure a finger on the fire area fires: picks touch controls when no control was chosen.
void ensureTouchFire();
/// The middle of the fire area, in touch coordinates (pixels, origin bottom left).
eng::Vec2 fireAreaPoint(const Rig& rig);

}  // namespace combat::driver
