// Waypath: moves its object along a PathManager's waypoints, leg by leg, on one path tween, so that
// it can wait at a waypoint, send messages there, play walk and idle clips, and be slowed, paused
// or stopped by other components. Mission hooks: stop for good at waypoint 3 (on by default), halt
// past waypoint 4 and hand over to a navigation agent, vehicle wheels and a helicopter rotor, and
// switching an enemy's fire on when it stops.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

class PathManager;
class FiringScript;

/// Messages to send at each waypoint: parallel lists, one entry per message.
struct MessageOptions {
    enum ValueType { None = 0, Object = 1, Text = 2, Numeric = 3, Vector2 = 4, Vector3 = 5 };
    std::vector<std::string> message;
    std::vector<int> type;
    std::vector<eng::ObjectRef> obj;
    std::vector<std::string> text;
    std::vector<float> num;
    std::vector<eng::Vec2> vect2;
    std::vector<eng::Vec3> vect3;
    /// A new waypoint entry: one message with an empty name, type None and empty arguments.
    static MessageOptions blank();
};

/// time: `speed` is the duration of the whole path; speed: `speed` is units per second.
enum class TimeValue { time = 0, speed = 1 };
enum class LoopType { none = 0, loop = 1, pingPong = 2, random = 3 };

class Waypath : public eng::Component {
public:

    eng::Ref<PathManager> pathContainer;
    bool startOnStart = false;  // scene field "onStart"
    bool moveToPath = false;
    TimeValue timeValue = TimeValue::speed;
    float speed = 5;
    int pathtype = 1;        ///< 0 linear, 1 curved
    int easetype = 0;        ///< tween::Ease
    LoopType looptype = LoopType::loop;
    bool closePath = false;
    bool orientToPath = false;
    float lookAhead = 0;
    int lockAxis = 0;        ///< tween::AxisLock bits
    int lockPosition = 0;
    bool local = false;
    float sizeToAdd = 0;
    std::vector<float> StopAtPoint;
    std::vector<MessageOptions> _messages;
    std::string walkAnim, idleAnim;
    bool crossfade = false;
    bool isStopAtThirdPoint = true;
    bool isStopAtFifthPoint = false;
    eng::ObjectRef positionSomething;
    eng::ObjectRef enemyFlash;
    eng::ObjectRef FR, FL, RR, RL;
    eng::ObjectRef BloodScreenDog;

    // Run-time state, read by other components.
    int currentPoint = 0;
    bool repeat = false;
    bool waiting = false;
    std::vector<eng::ObjectRef> waypoints;
    std::vector<eng::Vec3> wpPos;
    std::vector<int> rndArray;
    int rndIndex = 0;
    eng::ObjectRef target;

    void StartMove();
    void Stop();
    void Pause();
    void Resume();
    void SetPath(PathManager* newPath);
    void Reset();
    void ChangeSpeed(float value);

    eng::tween::TweenHandle tween() const { return tween_; }
    float startSpeed() const { return originSpeed_; }

    void onStart() override;
    void onFrame() override;

private:
    eng::Sequence move();
    eng::Sequence legs();
    eng::Sequence waitAt(int point);
    void buildWpPos(const std::vector<int>* order = nullptr);
    void buildTween();
    void sendMessages(int point);
    void playIdle();
    void playWalk();
    float tweenTimeScale() const;

    eng::tween::TweenHandle tween_;
    float originSpeed_ = 5;
    eng::Ref<FiringScript> fire_;
};
