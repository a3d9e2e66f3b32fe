// Two signal displays of the mission screens: a heart-monitor line (ECG markers that EcgGenerator
// sends along the screen every 6 s) and a voice waveform (soundpulse) that jumps while its radio
// sound plays. A marker runs along its own right axis and, every `delay` seconds, jumps to a
// random height within the range of the moment (±3 while the signal is on, else on the line).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"

class ECG : public eng::Component {
public:
    float zMovementSpeed = 5;
    double t = 0;  ///< time of the last jump
    float delay = 0.1f;
    float Lower_val = 0, Upper_val = 0;

    void onStart() override;
    void onFrame() override;

protected:
    /// Whether the trace jumps now (the key A held, for the heart monitor).
    virtual bool signalOn() const;
    bool removeAfterTenSeconds_ = true;
};

class EcgGenerator : public eng::Component {
public:
    eng::TemplateRef EcgPulse;
    void onStart() override;
    void Spawn();
};

class soundpulse : public ECG {
public:
    eng::ObjectRef Commands;  ///< the sound source whose playing moves the wave
    soundpulse() { removeAfterTenSeconds_ = false; }

protected:
    bool signalOn() const override;
};

/// A marker on the beeper object; it does nothing itself.
class BeeperSound : public eng::Component {};
