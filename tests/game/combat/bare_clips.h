// Bare clips for the combat tests: names, lengths and wraps without tracks, registered in the clip
// library, because these tests are about when clips play and end, not about the pose.
#pragma once

#include <initializer_list>

#include "engine/anim/animation.h"
#include "engine/anim/clip_library.h"
#include "engine/core/object.h"

namespace combattest {

struct BareClip {
    const char* name;
    float length = 1;
    eng::anim::WrapMode wrap = eng::anim::WrapMode::Loop;
};

/// Registers the clips (in the current World's library) and adds an animation player holding
/// them to `o`, with nothing played on its own.
inline eng::Animation* addBareClips(eng::GameObject& o, std::initializer_list<BareClip> list) {
    auto* a = o.add<eng::Animation>();
    a->playAutomatically = false;
    for (const BareClip& c : list) {
        eng::anim::AnimationClip clip;
        clip.name = c.name;
        clip.length = c.length;
        clip.wrap = c.wrap;
        eng::anim::registerClip(clip);
        a->clips.push_back(c.name);
    }
    return a;
}

/// The rifle's clips, as long as the rig's own.
inline eng::Animation* addRifleClips(eng::GameObject& o, float idle = 1, float shoot = 1, float reload = 1,
                                     float bolt = 1) {
    using W = eng::anim::WrapMode;
    return addBareClips(o, {{"Idle", idle, W::Loop}, {"Shoot", shoot, W::Once}, {"Reload", reload, W::Once},
                            {"Bolt", bolt, W::Once}});
}

}  // namespace combattest
