// The soldier clips read at sniper distance: on the real soldier template, legs swing when
// walking, the rifle comes up level with the eyes and points where the soldier faces when he
// fires, the sitting clips bring him down behind cover, and every death clip lays him on the
// ground and keeps him there.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "game/enemies/enemy_patrol_ai.h"
#include "game/enemies/firing_script.h"

using namespace eng;

namespace {
struct SoldierClips : ::testing::Test {
    World world;
    GameObject* soldier = nullptr;
    Animation* anim = nullptr;
    void SetUp() override {
        SceneManager& sm = SceneManager::of(world);
        ASSERT_TRUE(sm.setContentRoot(std::string(SNIPER_SOURCE_DIR) + "/content"));
        TemplateRef t = sm.templ("SoldierSitStand");
        ASSERT_TRUE(bool(t));
        soldier = world.spawn(*t.get(), Vec3{0, 0, 0}, Quat::identity());
        soldier->get<EnemypetrolAI>()->setEnabled(false);  // the clips alone, no behaviour choosing them
        soldier->get<FiringScript>()->setEnabled(false);
        anim = soldier->get<Animation>();
        ASSERT_NE(anim, nullptr);
    }
    GameObject* part(const char* path) { return soldier->findChild(path); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
    float headHeight() { return part("Hips/Torso/Head")->transform().position().y; }
};
}  // namespace

TEST_F(SoldierClips, WalkingLegsSwingOppositeWays) {
    ASSERT_TRUE(anim->play("Walk"));
    float minL = 1, maxL = -1;
    int opposite = 0, samples = 0;
    for (int i = 0; i < 80; ++i) {
        frames(1);
        Vec3 left = part("Hips/LeftLeg")->transform().rotation() * Vec3{0, -1, 0};
        Vec3 right = part("Hips/RightLeg")->transform().rotation() * Vec3{0, -1, 0};
        minL = std::min(minL, left.z);
        maxL = std::max(maxL, left.z);
        if (std::fabs(left.z) > 0.2f) ++samples, opposite += (left.z > 0) != (right.z > 0);
    }
    EXPECT_GT(maxL - minL, 0.6f) << "the stride is visible";
    EXPECT_GT(samples, 0);
    EXPECT_EQ(opposite, samples) << "one leg forward while the other is back";
}

TEST_F(SoldierClips, FiringClipsRaiseTheRifleToPointWhereHeFaces) {
    for (const char* clip : {"StandingFireLoop", "SittingFireLoop"}) {
        ASSERT_TRUE(anim->play(clip)) << clip;
        frames(20);
        Vec3 barrel = part("Hips/Torso/RightArm/Rifle")->transform().rotation() * Vec3{0, 0, 1};
        EXPECT_GT(barrel.z, 0.9f) << clip << ": the barrel points ahead";
        float rifleY = part("Hips/Torso/RightArm/Rifle")->transform().position().y;
        EXPECT_GT(rifleY, headHeight() - 0.45f) << clip << ": the rifle is up at the shoulder";
    }
}

TEST_F(SoldierClips, SittingClipsBringHimDownBehindCover) {
    ASSERT_TRUE(anim->play("Idle1"));
    frames(10);
    const float standing = headHeight();
    for (const char* clip : {"SittingLookingAround", "SittingFireLoop"}) {
        ASSERT_TRUE(anim->play(clip));
        frames(10);
        EXPECT_LT(headHeight(), standing - 0.4f) << clip;
    }
}

TEST_F(SoldierClips, EveryDeathClipLaysTheBodyOnTheGroundAndHoldsIt) {
    for (int i = 1; i <= 5; ++i) {
        const std::string clip = "Death" + std::to_string(i);
        ASSERT_TRUE(anim->addClip(clip)) << clip;
        anim->setSpeed(clip, 0.55f);  // the slowest the dead body plays them
        ASSERT_TRUE(anim->play(clip));
        frames(60 * 3);
        EXPECT_LT(headHeight(), 0.7f) << clip;
        EXPECT_TRUE(anim->isPlaying(clip)) << clip << " holds its last frame";
        frames(60);
        EXPECT_LT(headHeight(), 0.7f) << clip;
    }
}
