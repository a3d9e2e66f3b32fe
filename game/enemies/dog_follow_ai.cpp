/*
 * Drives a dog through heeling, running to the start of its attack path and handing over to the
 * Waypath on the same object. onFrame picks the phase anew each frame from the first shot and the
 * handler's state, until handedOver_ ends its work and the component is destroyed a second later.
 * Barks are spaced by a flag that a timed call sets again. DogBite works on its own and only wakes
 * the HealthHandler.
 */
#include "game/enemies/dog_follow_ai.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/nav_agent.h"
#include "game/enemies/clips.h"
#include "game/enemies/health_handler.h"
#include "game/enemies/mission_link.h"
#include "game/enemies/waypath.h"

using namespace eng;
namespace m = enemies::mission;
using enemies::Clips;

ENG_COMPONENT(DogFollowAI) {
    t.field("target", &DogFollowAI::target);
    t.field("stopHereDist", &DogFollowAI::stopHereDist);
    t.field("walkAnim", &DogFollowAI::walkAnim);
    t.field("idleAnim", &DogFollowAI::idleAnim);
    t.field("attakAnim", &DogFollowAI::attakAnim);
    t.field("runAnim", &DogFollowAI::runAnim);
    t.field("barkAnim", &DogFollowAI::barkAnim);
    t.field("attackPathStart", &DogFollowAI::attackPathStart);
    t.field("goAfterPlayer", &DogFollowAI::goAfterPlayer);
    t.field("dogBark", &DogFollowAI::dogBark);
    t.field("isPlaybarkSound", &DogFollowAI::isPlaybarkSound);
    t.method("isPlaybarkSoundTrue", &DogFollowAI::isPlaybarkSoundTrue);
}

namespace {
constexpr float kAttackRunSpeed = 7;
constexpr float kPathStartReach = 0.3f;

float groundDistance(Vec3 a, Vec3 b) {
    // Height is dropped, so a difference in level does not keep the dog from arriving: (0, 0, 0)
    // and (3, 5, 4) are 5 apart.
    a.y = b.y = 0;
    return distance(a, b);
}
}  // namespace

void DogFollowAI::onEnable() {
    myNavmesh = get<NavAgent>();
    NavAgent* agent = myNavmesh.get();
    // The agent's own setting replaces the field's value. It is read here because the attack run
    // later sets the agent's to 0.
    if (agent) stopHereDist = agent->stoppingDistance;
    if (!agent || !attackPathStart) log::error("DogFollowAI on \"" + object().name() + "\": needs a NavAgent and attackPathStart");
    if (GameObject* h = target.get(); h && agent) agent->setDestination(h->transform().position());
    Clips c = Clips::of(object());
    c.setSpeed(barkAnim, 0.6f);
    if (eng::random().coin()) c.setSpeed(attakAnim, 0.75f);
}

void DogFollowAI::bark() {
    // Called every frame during the alarm; the flag stays false for the clip's length, so barks do
    // not pile up.
    if (!m::soundOn() || !isPlaybarkSound || !dogBark) return;
    if (auto* src = get<AudioSource>()) src->playOneShot(dogBark, 0.5f);
    isPlaybarkSound = false;
    invoke("isPlaybarkSoundTrue", dogBark->length());
}

void DogFollowAI::onFrame() {
    Clips c = Clips::of(object());
    NavAgent* agent = myNavmesh.get();
    GameObject* handler = target.get();
    // A handler whose destruction has been requested can still be found, so the request already
    // counts as gone.
    const bool handlerGone = !handler || handler->destroyRequested();
    // With goAfterPlayer off the dog is given no new destination here and only barks after the
    // first shot.
    if (!goAfterPlayer) {
        if (m::firstFire()) {
            c.crossFade(barkAnim, 0.3f);
            bark();
        }
        return;
    }
    if (handedOver_) return;
    // A null handler always takes this branch, which is why the heeling branch can use the pointer
    // unchecked.
    if (m::firstFire() || handlerGone) {
        c.play(runAnim);
        if (agent) {
            if (GameObject* start = attackPathStart.get()) agent->setDestination(start->transform().position());
            agent->speed = kAttackRunSpeed;
            // A stopping distance above kPathStartReach could halt the dog short of the start, and
            // the hand-over would not come.
            agent->stoppingDistance = 0;
        }
        bark();
    } else if (agent) {
        agent->setDestination(handler->transform().position());
        // The margin is added to the stopping distance: with 2, the dog idles up to 2.25 from the
        // handler and walks beyond that.
        const bool atHeel = groundDistance(transform().position(), handler->transform().position()) <= stopHereDist + 0.25f;
        c.play(atHeel ? idleAnim : walkAnim);
    }
    GameObject* start = attackPathStart.get();
    if (start && groundDistance(transform().position(), start->transform().position()) < kPathStartReach) {
        // The mover takes over from here: the agent would hold the dog on the walkable mesh.
        handedOver_ = true;
        if (agent) agent->setEnabled(false);
        if (auto* path = get<Waypath>()) path->setEnabled(true);
        c.play(runAnim);
        if (m::soundOn())
            if (auto* src = get<AudioSource>()) src->setEnabled(true);
        eng::destroy(this, 1);
    }
}

ENG_COMPONENT(DogBite) { t.field("reach", &DogBite::reach); }

void DogBite::onFrame() {
    GameObject* player = eng::find("Player");
    GameObject* handlerObject = eng::find("HealthHandler");
    if (!player || !handlerObject) return;
    if (distance(player->transform().position(), transform().position()) > reach) return;
    // A handler that is already enabled is left alone, so staying in reach does not enable it
    // again each frame.
    if (auto* h = handlerObject->get<HealthHandler>(); h && !h->enabled()) h->setEnabled(true);
}
