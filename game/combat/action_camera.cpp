/*
 * Turns bullet reports into one camera action at a time. A shot chooses the preset, and begin()
 * then lets through only the report that matches its trigger, so later reports are judged by the
 * preset chosen at firing. An action takes the view from the enabled cameras and may slow time;
 * the late frame update moves both along and hands the view back when its time is up. View and
 * slow motion have separate flags and end times, since either can outlast the other.
 */
#include "game/combat/action_camera.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/flow/mission_state.h"

using namespace eng;

const std::vector<ActionCamera::Preset>& ActionCamera::presets() {
    static const std::vector<Preset> p = {
        {"Chase", Trigger::Fired, View::FollowBullet, 1.5f, 0.15f, 1.2f, {0.4f, 0.25f, -1.6f}},
        {"Impact", Trigger::Detected, View::WatchTarget, 1.6f, 0.1f, 1.0f, {-3, 1.5f, -3}},
        {"Aftermath", Trigger::Hit, View::WatchTarget, 2.0f, 1.0f, 0.0f, {2.5f, 2, -4}},
    };
    return p;
}

void ActionCamera::BulletFired(ObjectRef bullet) {
    const int n = int(presets().size());
    // With three presets the valid indices are 0 to 2; anything else, such as -1 or 3, picks one
    // at random.
    preset_ = currentPreset >= 0 && currentPreset < n ? currentPreset : eng::random().range(0, n);
    begin(Trigger::Fired, bullet);
}
void ActionCamera::TargetDetected(ObjectRef bullet) { begin(Trigger::Detected, bullet); }
void ActionCamera::BulletHit(ObjectRef bullet) { begin(Trigger::Hit, bullet); }
void ActionCamera::BulletGone(ObjectRef bullet) {
    // The position is noted while the bullet can still be reached, so the camera has a point to
    // watch once the reference is dropped.
    if (GameObject* b = bullet.get()) watchPoint_ = b->transform().position();
    if (bullet_ == bullet) bullet_ = ObjectRef();
}
void ActionCamera::SetLookAt(ObjectRef body) { watch_ = body; }

void ActionCamera::begin(Trigger t, ObjectRef bullet) {
    const Preset& p = presets()[std::size_t(preset_)];
    // A running action is never interrupted, and reports the preset does not wait for are ignored.
    if (p.trigger != t || acting_) return;
    bullet_ = bullet;
    if (GameObject* b = bullet.get()) watchPoint_ = b->transform().position() + b->transform().forward() * 2;
    // End times use real time because game time slows down with the effect: 1.2 s of game time at
    // scale 0.15 would last 8 s.
    const double now = time().realTime;
    acting_ = true;
    actionEnds_ = now + p.actionSeconds;
    if (p.slowScale < 1) {
        slowing_ = true;
        slowTarget_ = p.slowScale;
        slowEnds_ = now + p.slowSeconds;
    }
    takeView();
}

void ActionCamera::takeView() {
    saved_.clear();
    Camera* own = get<Camera>();
    // Only cameras that are on are remembered, so one that was already off stays off when the view
    // is given back.
    for (Camera* c : world().findComponents<Camera>())
        if (c != own && c->enabled()) {
            saved_.push_back(c);
            c->setEnabled(false);
        }
    if (own) own->setEnabled(true);
}

void ActionCamera::giveViewBack() {
    acting_ = false;
    if (Camera* own = get<Camera>()) own->setEnabled(false);
    // A camera may have been destroyed during the action, so each reference is resolved again.
    for (const Ref<Camera>& c : saved_)
        if (Camera* cam = c.get()) cam->setEnabled(true);
    saved_.clear();
}

void ActionCamera::onLateFrame() {
    if (!acting_ && !slowing_) return;
    const double now = time().realTime;
    // The end of slow motion only changes the target; slowing_ stays set until the scale has
    // climbed back to 1.
    if (slowing_ && now >= slowEnds_) slowTarget_ = 1;
    // A pause keeps its own time scale, but the check of actionEnds_ below still runs.
    if (!flow::mission().isPause) {
        Clock& c = time();
        // Halves the remaining gap each frame: from 1 toward 0.15 it gives 0.575, then 0.3625.
        // Halving alone approaches the target ever more slowly, so a gap under 0.01 is closed at
        // once, which also makes the exact comparison with 1 below work.
        c.timeScale += (slowTarget_ - c.timeScale) * 0.5f;
        if (std::fabs(c.timeScale - slowTarget_) < 0.01f) c.timeScale = slowTarget_;
        // Scaling the step with time keeps the number of physics steps per real second steady; at
        // 0.15 the step is 0.003.
        c.fixedDeltaTime = 0.02f * c.timeScale;
        if (slowTarget_ == 1 && c.timeScale == 1) {
            slowing_ = false;
            c.fixedDeltaTime = 0.02f;
        }
    }
    if (!acting_) return;
    if (now >= actionEnds_) {
        giveViewBack();
        return;
    }
    const Preset& p = presets()[std::size_t(preset_)];
    Transform& me = transform();
    if (p.view == View::FollowBullet) {
        if (GameObject* b = bullet_.get()) {
            const Transform& bt = b->transform();
            // The offset is turned with the bullet, so z -1.6 is always behind it. If the bullet
            // is gone, control falls through to the watching view below.
            me.setPosition(bt.position() + bt.rotation() * p.offset);
            me.lookAt(bt.position() + bt.forward() * 2);
            return;
        }
    }
    // A body that was handed over comes first, then the live bullet, then the last noted point.
    Vec3 at = watchPoint_;
    if (GameObject* body = watch_.get()) at = body->transform().position();
    else if (GameObject* b = bullet_.get()) at = b->transform().position();
    me.setPosition(at + p.offset);
    me.lookAt(at);
}

ENG_COMPONENT(ActionCamera) {
    t.field("currentPreset", &ActionCamera::currentPreset);
    t.method("BulletFired", &ActionCamera::BulletFired);
    t.method("TargetDetected", &ActionCamera::TargetDetected);
    t.method("BulletHit", &ActionCamera::BulletHit);
    t.method("BulletGone", &ActionCamera::BulletGone);
    t.method("SetLookAt", &ActionCamera::SetLookAt);
}
