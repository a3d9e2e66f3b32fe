/*
 * ECG's frame step drives both displays: it asks the virtual signalOn(), which soundpulse
 * overrides, and turns the answer into the height range for the next jump. EcgGenerator supplies
 * new markers through a repeating call to Spawn. An ECG marker removes itself after ten seconds,
 * while soundpulse clears that flag in its constructor and stays.
 */
#include "game/combat/signal_traces.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

using namespace eng;

void ECG::onStart() {
    t = time().time;
    if (removeAfterTenSeconds_) eng::destroy(&object(), 10);
}

bool ECG::signalOn() const { return input::getKey("A"); }

void ECG::onFrame() {
    const bool on = signalOn();
    // Rewritten every frame, so registered values for these two don't last; with the signal off,
    // both bounds are 0 and a jump lands on y = 0.
    Lower_val = on ? -3.0f : 0.0f;
    Upper_val = on ? 3.0f : 0.0f;
    Transform& tr = transform();
    tr.setPosition(tr.position() + tr.right() * (zMovementSpeed * time().deltaTime));
    const double now = time().time;
    if (now > t + delay) {
        Vec3 p = tr.position();
        p.y = eng::random().range(Lower_val, Upper_val);
        tr.setPosition(p);
        // Counts from now, not from t + delay, so a long frame causes one jump and no burst of
        // late ones.
        t = now;
    }
}

void EcgGenerator::onStart() { invokeRepeating("Spawn", 0, 6); }

void EcgGenerator::Spawn() {
    if (EcgPulse) eng::spawn(EcgPulse, transform().position(), transform().rotation());
}

bool soundpulse::signalOn() const {
    if (GameObject* c = Commands.get())
        if (auto* src = c->get<AudioSource>(); src && src->isPlaying()) return true;
    return input::getKey("A");
}

ENG_COMPONENT(ECG) {
    t.field("zMovementSpeed", &ECG::zMovementSpeed);
    t.field("delay", &ECG::delay);
    t.field("Lower_val", &ECG::Lower_val);
    t.field("Upper_val", &ECG::Upper_val);
}

ENG_COMPONENT(EcgGenerator) {
    t.field("EcgPulse", &EcgGenerator::EcgPulse);
    t.method("Spawn", &EcgGenerator::Spawn);
}

ENG_COMPONENT(soundpulse) {
    t.field("zMovementSpeed", &soundpulse::zMovementSpeed);
    t.field("delay", &soundpulse::delay);
    t.field("Commands", &soundpulse::Commands);
}

ENG_COMPONENT(BeeperSound) {}
