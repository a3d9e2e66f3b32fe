// The clocks of one running game: frame, game and real time, the global time scale and the
// physics step. One Clock lives in the World and carries over scene loads.
#pragma once

#include <cstdint>

namespace eng {

struct Clock {
    /// Longest real frame the game sees; a longer stall (a breakpoint, a slow load) is cut to this.
    static constexpr float kMaxFrame = 1.0f / 3.0f;

    double time = 0;             ///< scaled seconds since start-up ("game time")
    double realTime = 0;         ///< unscaled seconds since start-up; runs on at scale 0
    double physicsTime = 0;      ///< the physics clock (advances by the step)
    float deltaTime = 0;         ///< scaled frame length; equals the step inside a physics step
    float unscaledDeltaTime = 0; ///< real frame length (capped)
    float frameDeltaTime = 0;    ///< scaled frame length, kept while deltaTime reads the step
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = 60;    ///< frames per second the game asks for; the headless back end steps by it
    bool vsync = false;
    bool inPhysicsStep = false;
    std::uint64_t frameCount = 0;

    /// Starts a frame of `realSeconds` and returns how many physics steps it holds.
    int beginFrame(double realSeconds);
    /// Marks the inside of one physics step (frame time reads the step there).
    void enterPhysicsStep();
    void leavePhysicsStep();

private:
    double physicsAccumulator_ = 0;
};

}  // namespace eng
