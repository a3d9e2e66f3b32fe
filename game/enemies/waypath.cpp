/*
 * Moves an object along a path of waypoints, with messages and stops at the points. StartMove
 * copies the path's points and starts the move() sequence, which builds one paused tween for the
 * whole path; legs() then plays it a segment at a time, so stops and pauses fit in between. At the
 * path's end move() picks the next pass by loop type. currentPoint is shared by all of this and
 * names the waypoint in the original order, even when the positions are reversed or shuffled.
 */
#include "game/enemies/waypath.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/nav_agent.h"
#include "game/enemies/clips.h"
#include "game/enemies/firing_script.h"
#include "game/enemies/path_manager.h"

using namespace eng;
namespace tw = eng::tween;
using enemies::Clips;

namespace eng {
// {"message": ["Open"], "type": [3], "num": [2.5], ...}: the lists of one waypoint.
template <>
struct FieldCodec<MessageOptions> {
    static void read(MessageOptions& m, const Json& j, LoadContext& ctx) {
        // A value of the wrong kind is reported and leaves the options as they were.
        if (!jsonv::isObject(j)) {
            ctx.error("message options must be an object of lists, got " + jsonv::describe(j));
            return;
        }
        // The codec is chosen from the type of the list passed in; a key that is absent leaves its
        // list untouched.
        auto list = [&](const char* key, auto& into) {
            if (const Json* value = jsonv::member(j, key)) FieldCodec<std::decay_t<decltype(into)>>::read(into, *value, ctx);
        };
        list("message", m.message);
        list("type", m.type);
        list("obj", m.obj);
        list("text", m.text);
        list("num", m.num);
        list("vect2", m.vect2);
        list("vect3", m.vect3);
    }
    // Only obj holds references to objects, so it is the one list that needs remapping.
    static void remap(MessageOptions& m, const Remapper& r) { FieldCodec<std::vector<ObjectRef>>::remap(m.obj, r); }
    static const char* kind() { return "messages"; }
};
}  // namespace eng

ENG_COMPONENT(Waypath) {
    t.field("pathContainer", &Waypath::pathContainer);
    // The scene key is "onStart", but the member has another name because onStart is already the
    // method.
    t.field("onStart", &Waypath::startOnStart);
    t.field("moveToPath", &Waypath::moveToPath);
    t.field("timeValue", &Waypath::timeValue);
    t.field("speed", &Waypath::speed);
    t.field("pathtype", &Waypath::pathtype);
    t.field("easetype", &Waypath::easetype);
    t.field("looptype", &Waypath::looptype);
    t.field("closePath", &Waypath::closePath);
    t.field("orientToPath", &Waypath::orientToPath);
    t.field("lookAhead", &Waypath::lookAhead);
    t.field("lockAxis", &Waypath::lockAxis);
    t.field("lockPosition", &Waypath::lockPosition);
    t.field("local", &Waypath::local);
    t.field("sizeToAdd", &Waypath::sizeToAdd);
    t.field("StopAtPoint", &Waypath::StopAtPoint);
    t.field("_messages", &Waypath::_messages);
    t.field("walkAnim", &Waypath::walkAnim);
    t.field("idleAnim", &Waypath::idleAnim);
    t.field("crossfade", &Waypath::crossfade);
    t.field("isStopAtThirdPoint", &Waypath::isStopAtThirdPoint);
    t.field("isStopAtFifthPoint", &Waypath::isStopAtFifthPoint);
    t.field("positionSomething", &Waypath::positionSomething);
    t.field("enemyFlash", &Waypath::enemyFlash);
    t.field("FR", &Waypath::FR);
    t.field("FL", &Waypath::FL);
    t.field("RR", &Waypath::RR);
    t.field("RL", &Waypath::RL);
    t.field("BloodScreenDog", &Waypath::BloodScreenDog);
    t.method("StartMove", &Waypath::StartMove);
    t.method("Stop", &Waypath::Stop);
    t.method("Pause", &Waypath::Pause);
    t.method("Resume", &Waypath::Resume);
    t.method("Reset", &Waypath::Reset);
    t.method("ChangeSpeed", &Waypath::ChangeSpeed);
    t.method("SetPath", &Waypath::SetPath);
}

// One slot with an empty name, which sendMessages skips, so a waypoint padded with it sends
// nothing.
MessageOptions MessageOptions::blank() {
    MessageOptions m;
    m.message = {""};
    m.type = {None};
    m.obj = {ObjectRef()};
    m.text = {""};
    m.num = {0};
    m.vect2 = {Vec2{}};
    m.vect3 = {Vec3{}};
    return m;
}

void Waypath::onStart() {
    if (startOnStart) StartMove();
    // playIdle looks the script up itself if it needs it before this line has run.
    fire_ = get<FiringScript>();
}

void Waypath::StartMove() {
    PathManager* path = pathContainer.get();
    if (!path) {
        log::warning(object().name() + " has no path! Please set Path Container.");
        return;
    }
    waypoints = path->points();
    if (waypoints.empty()) return;
    // The reference speed for tweenTimeScale; it has to be set before move() builds a tween.
    originSpeed_ = speed;
    // Added entries are 0, meaning no stop; entries beyond the last waypoint are cut off.
    StopAtPoint.resize(waypoints.size(), 0.0f);
    if (!_messages.empty() && _messages.size() != waypoints.size())
        _messages.resize(waypoints.size(), MessageOptions::blank());
    // A sequence from an earlier start would otherwise go on moving the same object beside the new
    // one.
    stopAllSequences();
    startSequence(move());
}

// Turns waypoints into positions, in path order or in the given one: {2, 0, 1} puts waypoint 2
// first. A missing waypoint still takes a slot, so positions and indexes stay in step.
void Waypath::buildWpPos(const std::vector<int>* order) {
    wpPos.clear();
    std::size_t n = order ? order->size() : waypoints.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t k = order ? std::size_t((*order)[i]) : i;
        GameObject* w = k < waypoints.size() ? waypoints[k].get() : nullptr;
        Vec3 p = w ? (local ? w->transform().localPosition() : w->transform().position()) : Vec3{};
        wpPos.push_back(p + Vec3{0, sizeToAdd, 0});
    }
}

// Gives the tween's rate relative to the speed it was built with. In speed mode, 4 changed to 2
// gives 0.5; in time mode the value is a duration, so 4 changed to 8 gives 0.5. A zero on either
// side gives 0, which halts the tween.
float Waypath::tweenTimeScale() const {
    if (originSpeed_ == 0) return 0;
    if (timeValue == TimeValue::speed) return speed / originSpeed_;
    return speed == 0 ? 0.0f : originSpeed_ / speed;
}

void Waypath::buildTween() {
    playWalk();
    if (tween_) tween_.kill();
    tw::PathOptions o;
    o.curved = pathtype == 1;
    o.closed = closePath;
    o.speedBased = timeValue == TimeValue::speed;
    // Built with the original speed, since the current one enters through timeScale; the floor
    // keeps the value above zero.
    o.speed = originSpeed_ > 0 ? originSpeed_ : 0.001f;
    // The scene stores a plain number, so it is forced into the range of known easings.
    o.ease = tw::Ease(std::clamp(easetype, 0, tw::kEaseCount - 1));
    o.orientToPath = orientToPath;
    o.lookAhead = lookAhead;
    o.lockRotation = lockAxis;
    o.lockPosition = lockPosition;
    o.local = local;
    o.loops = 1;
    // Paused and not self-killing, because legs() starts the segments one by one and needs the
    // tween alive between them.
    o.startPaused = true;
    o.autoKill = false;
    o.timeScale = tweenTimeScale();
    tween_ = tw::path(&object(), wpPos, o);
}

void Waypath::sendMessages(int point) {
    // Points and message entries are matched by index, so lists of different lengths send nothing.
    if (_messages.empty() || _messages.size() != waypoints.size()) return;
    if (point < 0 || point >= int(_messages.size())) return;
    const MessageOptions& m = _messages[std::size_t(point)];
    for (std::size_t i = 0; i < m.message.size(); ++i) {
        if (m.message[i].empty()) continue;
        // The lists run in parallel: message i takes its type and argument from slot i. A slot
        // that is missing falls back to no type or to an empty or zero value.
        int type = i < m.type.size() ? m.type[i] : MessageOptions::None;
        Value arg;
        switch (type) {
            case MessageOptions::Object: arg = Value(i < m.obj.size() ? m.obj[i] : ObjectRef()); break;
            case MessageOptions::Text: arg = Value(i < m.text.size() ? m.text[i] : std::string()); break;
            case MessageOptions::Numeric: arg = Value(i < m.num.size() ? m.num[i] : 0.0f); break;
            case MessageOptions::Vector2: arg = Value(i < m.vect2.size() ? m.vect2[i] : Vec2{}); break;
            case MessageOptions::Vector3: arg = Value(i < m.vect3.size() ? m.vect3[i] : Vec3{}); break;
            default: break;
        }
        object().send(m.message[i], arg);
    }
}

// The caller must pass a valid index into StopAtPoint.
Sequence Waypath::waitAt(int point) {
    if (tween_) tween_.pause();
    playIdle();
    double until = eng::time().time + StopAtPoint[std::size_t(point)];
    // Pause() also ends the wait. Between legs, legs() then holds until Resume, and what was left
    // of the stop is not made up.
    co_await WaitUntil{[this, until] { return eng::time().time >= until || waiting; }};
}

Sequence Waypath::move() {
    if (moveToPath) {
        // Travel from where the object stands onto the path, through its first points.
        buildWpPos();
        std::vector<Vec3> entry{local ? transform().localPosition() : transform().position()};
        // At most three path points follow the object's own position. Only segment 0 is played, up
        // to the first of them; the others can only shape the curve.
        for (std::size_t i = 0; i < wpPos.size() && entry.size() < 4; ++i) entry.push_back(wpPos[i]);
        playWalk();
        tw::PathOptions o;
        o.curved = pathtype == 1;
        o.speedBased = timeValue == TimeValue::speed;
        o.speed = originSpeed_ > 0 ? originSpeed_ : 0.001f;
        o.orientToPath = orientToPath;
        o.lockRotation = lockAxis;
        o.local = local;
        o.startPaused = true;
        o.autoKill = false;
        o.timeScale = tweenTimeScale();
        tween_ = tw::path(&object(), entry, o);
        tween_.playSegment(0);
        co_await tw::waitFor(tween_);
        // Cleared so that a later start places the object straight on the path.
        moveToPath = false;
        tween_.kill();
        tween_ = {};
        buildWpPos();
    } else {
        buildWpPos();
        // currentPoint may come from an earlier run on a longer path, so it is kept inside the new
        // one.
        int cp = std::clamp(currentPoint, 0, int(wpPos.size()) - 1);
        if (local) transform().setLocalPosition(wpPos[std::size_t(cp)]);
        else transform().setPosition(wpPos[std::size_t(cp)]);
        if (orientToPath && cp + 1 < int(wpPos.size())) transform().lookAt(wpPos[std::size_t(cp) + 1]);
    }
    // Random mode skips the first pass and goes straight to the switch, which draws an order
    // before anything moves.
    bool randomEntry = looptype == LoopType::random;
    if (!randomEntry) buildTween();
    for (;;) {
        if (!randomEntry) co_await legs();
        randomEntry = false;
        // End of the path.
        switch (looptype) {
            case LoopType::none:
                if (tween_) tween_.kill();
                tween_ = {};
                playIdle();
                co_return;
            case LoopType::loop:
                // legs() covers the segments between neighbouring points; a closed path has one
                // more, from the last back to the first. With 4 points legs() plays 0 to 2 and
                // this plays 3.
                if (closePath && tween_) {
                    playWalk();
                    tween_.playSegment(int(wpPos.size()) - 1);
                    co_await tw::waitFor(tween_);
                }
                currentPoint = 0;
                break;
            case LoopType::pingPong:
                if (tween_) tween_.kill();
                // The positions are reversed while repeat makes legs() count currentPoint down, so
                // messages and stops still belong to the right waypoints.
                repeat = !repeat;
                std::reverse(wpPos.begin(), wpPos.end());
                buildTween();
                break;
            case LoopType::random: {
                int n = int(waypoints.size());
                rndArray.resize(std::size_t(n));
                for (int i = 0; i < n; ++i) rndArray[std::size_t(i)] = i;
                // A Fisher-Yates shuffle: each slot from the end swaps with one at or below it, so
                // every waypoint appears exactly once per pass.
                for (int i = n - 1; i > 0; --i) std::swap(rndArray[std::size_t(i)], rndArray[std::size_t(eng::random().range(0, i + 1))]);
                rndIndex = 0;
                currentPoint = rndArray.empty() ? 0 : rndArray[0];
                buildWpPos(&rndArray);
                buildTween();
                break;
            }
        }
    }
}

// Plays one pass. Each leg sends the point's messages, makes its stop, holds while paused and then
// travels to the next point.
Sequence Waypath::legs() {
    int last = int(wpPos.size()) - 1;
    for (int i = 0; i < last; ++i) {
        sendMessages(currentPoint);
        if (currentPoint >= 0 && currentPoint < int(StopAtPoint.size()) && StopAtPoint[std::size_t(currentPoint)] > 0)
            co_await waitAt(currentPoint);
        while (waiting) co_await NextFrame{};
        playWalk();
        // The tween can have been dropped during the waits above, and then there is nothing left
        // to play.
        if (!tween_) co_return;
        tween_.playSegment(i);
        co_await tw::waitFor(tween_);
        if (looptype == LoopType::random) {
            // i counts positions in the shuffled path, while currentPoint must name the real
            // waypoint: with {2, 0, 1} it runs 2, 0, 1.
            rndIndex = std::min(rndIndex + 1, int(rndArray.size()) - 1);
            currentPoint = rndArray.empty() ? 0 : rndArray[std::size_t(rndIndex)];
        } else if (repeat) {
            --currentPoint;
        } else {
            ++currentPoint;
        }
    }
    // On pingPong the return pass starts at this same point and sends its messages then; sending
    // them here too would double them.
    if (looptype == LoopType::pingPong || looptype == LoopType::random) co_return;
    sendMessages(currentPoint);
    if (currentPoint >= 0 && currentPoint < int(StopAtPoint.size()) && StopAtPoint[std::size_t(currentPoint)] > 0)
        co_await waitAt(currentPoint);
}

// Ends the movement for good: Resume has no tween left to play, so going on takes StartMove.
// currentPoint is kept.
void Waypath::Stop() {
    stopAllSequences();
    tw::killAllOf(&object());
    tween_ = {};
    playIdle();
}

void Waypath::Pause() {
    // The flag holds legs() between segments; pausing the tweens stops a segment already under
    // way.
    waiting = true;
    tw::pauseAllOf(&object());
    playIdle();
}

void Waypath::Resume() {
    waiting = false;
    tw::playAllOf(&object());
    playWalk();
}

void Waypath::SetPath(PathManager* newPath) {
    Stop();
    pathContainer = newPath;
    // Must come before StartMove, because move() places the object at currentPoint unless it
    // travels to the path first.
    currentPoint = 0;
    StartMove();
}

// Puts the object back on the first point, raised by sizeToAdd, and leaves it stopped.
void Waypath::Reset() {
    Stop();
    currentPoint = 0;
    if (PathManager* p = pathContainer.get()) {
        auto pts = p->points();
        if (!pts.empty()) transform().setPosition(pts[0]->transform().position() + Vec3{0, sizeToAdd, 0});
    }
}

void Waypath::ChangeSpeed(float value) {
    speed = value;
    // Rescales the running tween without rebuilding it. originSpeed_ does not change, so repeated
    // calls do not build on one another.
    if (tween_) tween_.setTimeScale(tweenTimeScale());
}

void Waypath::playIdle() {
    if (!idleAnim.empty()) {
        Clips c = Clips::of(object());
        if (crossfade) c.crossFade(idleAnim, 0.2f);
        else c.play(idleAnim);
    }
    // Standing still is also the moment to fire: the firing script is enabled here, and playWalk
    // does not turn it off.
    if (enemyFlash) {
        if (!fire_) fire_ = get<FiringScript>();
        if (FiringScript* f = fire_.get()) f->setEnabled(true);
    }
}

void Waypath::playWalk() {
    if (walkAnim.empty()) return;
    Clips c = Clips::of(object());
    if (crossfade) c.crossFade(walkAnim, 0.2f);
    else c.play(walkAnim);
}

void Waypath::onFrame() {
    target = eng::find("Player");
    const std::string& me = object().name();
    if (isStopAtThirdPoint) {
        // Stop leaves currentPoint at 3, so this repeats on later frames and keeps the object
        // idle.
        if (currentPoint == 3) Stop();
        if (currentPoint < 3) {
            if (me == "military_jeep_yellow")
                for (ObjectRef* w : {&FR, &FL, &RR, &RL})
                    if (GameObject* o = w->get()) o->transform().rotate({50, 0, 0});
            if (me == "Commanche")
                if (GameObject* rotor = FR.get()) rotor->transform().rotate({0, 20, 0});
        }
        if (currentPoint == 2 && me == "SoldierBaseReleaseA1") Clips::of(object()).play("mp40WalkWithGun");
    }
    // Points count from 0, so 4 is the fifth. currentPoint becomes 4 on arrival, so the distance
    // grows as the object moves on, and it halts once it is more than 7.5 units past the point.
    if (isStopAtFifthPoint && currentPoint == 4 && waypoints.size() > 4 && waypoints[4]) {
        if (distance(transform().position(), waypoints[4]->transform().position()) > 7.5f) {
            ChangeSpeed(0);
            if (GameObject* p = positionSomething.get()) {
                if (auto* a = p->get<eng::NavAgent>()) a->setEnabled(true);
                // Leaves before the wheel code below, so the wheels do not turn while the object
                // is held.
                return;
            }
        }
    }
    // All four must be set; an object that uses FR alone, as a rotor, is left out.
    if (FR && FL && RR && RL) {
        FR->transform().rotate({-10, 0, 0});
        FL->transform().rotate({-10, 0, 0});
        RR->transform().rotate({-20, 0, 0});
        RL->transform().rotate({-20, 0, 0});
    }
}
