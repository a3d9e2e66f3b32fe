// ObjectHit: the explosive barrel. A bullet on one of its "Metal" colliders sets it off: every
// enemy root within ExplosionRange becomes a rag-doll body, a near helicopter a wreck, the fires
// around it light up and a vehicle in range stops.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"

class ObjectHit : public eng::Component {
public:
    eng::TemplateRef explosion;
    std::vector<eng::SoundRef> ExplosionsSounds;
    float ExplosionRange = 50;
    std::vector<eng::ObjectRef> EnemiesInRange;
    int EnemiesCounter = 0;
    eng::TemplateRef EnemyRagdoll;
    eng::ObjectRef helicopter;
    eng::TemplateRef helicopterPrefab;
    std::vector<eng::ObjectRef> burninatingGO;
    eng::ObjectRef vehicleIfAny;
    eng::TemplateRef DestructionPrefab;
    eng::ObjectRef targetRotatingGO;

    void BarrelHit();

private:
    bool exploded_ = false;
};
