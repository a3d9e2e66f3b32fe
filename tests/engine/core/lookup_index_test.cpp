// The name and tag lookups stay right while objects leave in any order: one at a time, whole
// groups, retagged and renamed ones, and whole scenes. The lists are unordered inside, so the
// lookups are compared with a plain walk over the objects still alive.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

using namespace eng;

namespace {
const char* const kTags[] = {"Untagged", "EnemyRoot", "Player", "Destructible"};
const char* const kNames[] = {"Soldier", "Crate", "Group", "Tower"};

struct Scene {
    World world;
    std::vector<ObjectRef> all;

    std::vector<GameObject*> live() const {
        std::vector<GameObject*> out;
        for (const ObjectRef& r : all)
            if (GameObject* o = r.get(); o && o->activeInHierarchy()) out.push_back(o);
        std::sort(out.begin(), out.end(),
                  [](GameObject* a, GameObject* b) { return a->creationOrder() < b->creationOrder(); });
        return out;
    }

    // Every tag and name lookup against the walk.
    void check(const std::string& when) const {
        const std::vector<GameObject*> alive = live();
        for (const char* tag : kTags) {
            std::vector<GameObject*> want;
            for (GameObject* o : alive)
                if (o->tag() == tag) want.push_back(o);
            EXPECT_EQ(world.findAllWithTag(tag), want) << tag << " " << when;
            EXPECT_EQ(world.countWithTag(tag), int(want.size())) << tag << " " << when;
            EXPECT_EQ(world.findWithTag(tag), want.empty() ? nullptr : want.front()) << tag << " " << when;
        }
        for (const char* name : kNames) {
            GameObject* first = nullptr;
            for (GameObject* o : alive)
                if (o->name() == name && !first) first = o;
            EXPECT_EQ(world.find(name), first) << name << " " << when;
        }
    }
};

void shuffle(std::vector<ObjectRef>& v, Random& rng) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[std::size_t(rng.range(0, int(i)))]);
}
}  // namespace

TEST(LookupIndex, StaysRightAsObjectsLeaveInAnyOrder) {
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Scene s;
        Random rng(seed);
        // 300 objects, a third of them children of earlier ones, names and tags shared.
        for (int i = 0; i < 300; ++i) {
            GameObject* parent = nullptr;
            if (i > 10 && i % 3 == 0) parent = s.all[std::size_t(rng.range(0, i))].get();
            GameObject* o = s.world.createObject(kNames[rng.range(0, 4)], parent);
            o->setTag(kTags[rng.range(0, 4)]);
            s.all.push_back(o->ref());
        }
        s.world.frame(1.0 / 60);
        s.check("after creation");

        std::vector<ObjectRef> order = s.all;
        shuffle(order, rng);
        std::size_t next = 0;
        for (int step = 0; next < order.size(); ++step) {
            // A few objects (and with them their children) leave per frame; others change tag or name.
            for (int k = 0; k < 7 && next < order.size(); ++k, ++next)
                if (GameObject* o = order[next].get()) s.world.destroy(o);
            if (GameObject* o = s.all[std::size_t(rng.range(0, 300))].get(); o && !o->destroyRequested()) {
                o->setTag(kTags[rng.range(0, 4)]);
                o->setName(kNames[rng.range(0, 4)]);
            }
            s.world.frame(1.0 / 60);
            s.check("after step " + std::to_string(step));
        }
        EXPECT_EQ(s.world.objectCount(), 0u);
        // The lists are empty again and take new objects as before.
        GameObject* fresh = s.world.createObject("Tower");
        fresh->setTag("Player");
        s.all.assign(1, fresh->ref());
        s.check("after refill");
    }
}

TEST(LookupIndex, UnloadKeepsPersistentObjectsFindable) {
    Scene s;
    for (int i = 0; i < 500; ++i) {
        GameObject* o = s.world.createObject(kNames[i % 4]);
        o->setTag(kTags[i % 4]);
        if (i % 97 == 0) s.world.keepAcrossLoads(o);
        s.all.push_back(o->ref());
    }
    s.world.unloadScene();
    EXPECT_EQ(s.world.objectCount(), 6u);
    s.check("after unload");
}
