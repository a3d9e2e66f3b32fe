// The cameras and scenery that follow the jet: chase and rail cameras, the arena edge turn, the
// follower of a path-carried parent, the sky dome and the plain forward mover that carries a
// rail box along.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

/// Chase camera, a child of a free-flight jet.
class CamController : public eng::Component {
public:
    void onStart() override;
    void onFrame() override;

private:
    eng::Vec3 angles_;
    float startZ_ = 0;
};

/// Rail camera.
class CamController1 : public eng::Component {
public:
    void onFrame() override;

private:
    eng::Vec3 angles_;
};

/// The arena's edge: a free-flight jet that reaches it turns back.
class follow : public eng::Component {
public:
    float maxz = 2000, minz = -2000, maxX = 2000, minx = -2000;
    void onFrame() override;
};

class follow_waypath_obj : public eng::Component {
public:
    eng::ObjectRef parentObj;  ///< the path-carried object it follows (default: its parent)
    float Xdeviation = 0;
    float Yabove = 0;
    void onFrame() override;
};

/// Sky and cloud dome: turns slowly and stays over the player.
class SCS : public eng::Component {
public:
    float CloudsSpeed = 1;
    eng::ObjectRef player;
    void onCreate() override;
    void onFrame() override;
    void onLateFrame() override;
    void findPlayer();
};

/// Moves along its own forward axis; carries a rail box and its jets.
class hfhhf : public eng::Component {
public:
    float speed = 10;
    void onFrame() override;
};
