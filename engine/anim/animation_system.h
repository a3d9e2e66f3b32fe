// AnimationSystem: advances every enabled animator and animation player in the animation step of
// the frame (animators first, so a parameter set in a frame hook changes the clip the same frame).
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace eng {

class Animation;
class Animator;

class AnimationSystem : public System {
public:
    static AnimationSystem* of(World& w);
    void track(Animation* a);
    void track(Animator* a);
    void advance(World& w, float dt) override;
    int order() const override { return 10; }

private:
    std::vector<Ref<Animation>> animations_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace eng
