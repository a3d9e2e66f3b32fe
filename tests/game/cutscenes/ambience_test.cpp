// Mission ambience and the intro pieces that run by themselves: a mission's sky and ambient light,
// a look drawn at random, thunder striking in turn at the sky points, kept scenery shown only in
// its mission and one copy of it, the camera-run intro ending when its object is switched off and
// on, and a text fading in after its delay.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "game/cutscenes/binocular_camera_script.h"
#include "game/cutscenes/mission_ambience.h"
#include "game/cutscenes/text_fader_script.h"
#include "game/flow/screen_helpers.h"
#include "game/flow/mission_state.h"

#include "tests/support/bare_world.h"
#include "tests/support/mission_world.h"

using namespace eng;

namespace {
using Bare = testsupport::BareWorld;
}  // namespace

namespace {
// Sums the absolute red, green and blue differences and leaves alpha out, so equal colours give 0
// and a shift of 0.02 in each channel gives 0.06, just past the 0.05 that two mission skies must
// differ by.
float apart(const Color& a, const Color& b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }
}  // namespace

TEST(Ambience, EachMissionSetsItsOwnSkyAndLightAndTheStormMissionThunders) {
    testsupport::MissionWorld m;
    Prefs& store = m.store;
    store.setString("FirstTime", "False");
    {
        SceneManager& sm = m.fresh();
        World& world = *m.world;
        Color seen[10];
        for (int n = 1; n <= 10; ++n) {
            store.setInt("LoadLevelNow", n);
            // With SkipLevelDescNum equal to the mission being loaded its intro is skipped, so
            // both numbers have to change together before the load.
            flow::mission().SkipLevelDescNum = n;
            ASSERT_TRUE(sm.loadNow("Level" + std::to_string(n)));
            world.frame(1.0 / 60);
            seen[n - 1] = sm.settings().sky;
            EXPECT_EQ(world.findComponents<LightAndSkybox>().size(), 1u) << "Level" << n;
            // Each new sky is compared with those of all earlier missions, 45 pairs by the tenth.
            // This m is a mission index and hides the MissionWorld of the same name.
            for (int m = 0; m < n - 1; ++m)
                EXPECT_GT(apart(seen[m], seen[n - 1]), 0.05f) << "Level" << m + 1 << " and Level" << n << " share a sky";
            if (n == 2) {
                auto all = world.findComponents<ThunderingEffects>();
                ASSERT_EQ(all.size(), 1u);
                // The storm's resting sky, read before the first strike, is the baseline for both
                // the flash and the return from it.
                const Color sky = sm.settings().sky;
                // Counting frames dates the strike: 7 s is frame 420, and the tolerance of 0.1 s
                // allows 6 frames either way. With no strike the loop gives up at 480 frames,
                // which reads as 8 s and fails the check below.
                int frames = 0;
                while (all.front()->strikes == 0 && frames < 8 * 60) world.frame(1.0 / 60), ++frames;
                EXPECT_NEAR(frames / 60.0, 7, 0.1) << "the first strike";
                EXPECT_GT(sm.settings().sky.r + sm.settings().sky.g + sm.settings().sky.b, sky.r + sky.g + sky.b + 0.3f)
                    << "the strike lights the sky";
                // Tops the run up to 15 s whatever frame the strike came on, a time well after the
                // flash at 7 s and well before the next one at 21 s.
                for (int i = 0; i < 15 * 60 - frames; ++i) world.frame(1.0 / 60);
                EXPECT_LT(apart(sm.settings().sky, sky), 1e-4f) << "and the storm's own sky comes back";
                // Now 22 s have passed, so the strikes at 7 s and 21 s have happened and the one
                // due at 35 s has not.
                for (int i = 0; i < 7 * 60; ++i) world.frame(1.0 / 60);
                EXPECT_EQ(all.front()->strikes, 2) << "7 s, then every 14 s";
            }
        }
    }
}

TEST(Ambience, EachOperationBringsItsOwnSkyAndHazeAsItsGroupShows) {
    testsupport::MissionWorld m;
    Prefs& store = m.store;
    store.setString("FirstTime", "False");
    {
        SceneManager& sm = m.fresh();
        World& world = *m.world;
        Color sky[10], fog[10];
        for (int n = 1; n <= 10; ++n) {
            // The operations share one scene and are chosen by "LevelLoadNow", a different key
            // from the "LoadLevelNow" that the Level scenes use. It must be stored before the
            // load.
            store.setInt("LevelLoadNow", n);
            ASSERT_TRUE(sm.loadNow("MiddleEastScene"));
            for (int f = 0; f < 3; ++f) world.frame(1.0 / 60);
            ASSERT_TRUE(world.find("Operation" + std::to_string(n)) &&
                        world.find("Operation" + std::to_string(n))->activeInHierarchy());
            sky[n - 1] = sm.settings().sky;
            fog[n - 1] = sm.settings().fogColor;
            // Sky and haze differences are added together, so two operations may have nearly the
            // same sky if their haze sets them apart: 0.03 and 0.06 make 0.09, which passes.
            for (int m = 0; m < n - 1; ++m)
                EXPECT_GT(apart(sky[m], sky[n - 1]) + apart(fog[m], fog[n - 1]), 0.08f)
                    << "operations " << m + 1 << " and " << n << " share a sky";
        }
    }
}

TEST(Ambience, ALookIsDrawnOnceAndKeptSceneryShowsOnlyInItsMission) {
    Bare b;
    GameObject* looks[3];
    // All looks start hidden, so one that is active later can only have been switched on by the
    // setup object.
    for (int i = 0; i < 3; ++i) {
        looks[i] = b.world.createObject("Look" + std::to_string(i));
        looks[i]->setActive(false);
    }
    GameObject* env = b.world.createObject("Env");
    env->setActive(false);
    GameObject* setup = b.world.createObject("MissionSetup");
    setup->setActive(false);  // as a scene is made: the fields first, then the hooks
    setup->add<EnvironmentLooks>()->environmentLooksAll = {looks[0]->ref(), looks[1]->ref(), looks[2]->ref()};
    setup->add<AwakeTheEnvironment>()->env = env->ref();
    setup->setActive(true);
    setup->setActive(false);
    setup->setActive(true);  // enabled again: still the one look
    b.seconds(0.1);
    // Counts the active looks without asking which one it is, since the draw is random. A second
    // draw on the second enable could leave two of them on.
    int on = 0;
    for (GameObject* o : looks) on += o->activeSelf();
    EXPECT_EQ(on, 1);
    EXPECT_TRUE(env->activeSelf());

    // In shows, 1 means shown and 0 hidden. The last row expects -1, a third answer that is
    // neither, even though the scene is Level5. The third row shows that a mission's scene need
    // not be called Level and its number.
    struct Case {
        ReusableAsset::PerformThis action;
        const char* scene;
        int shows;
    } cases[] = {{ReusableAsset::ReusableInLevel1, "Level1", 1},
                 {ReusableAsset::ReusableInLevel1, "Level2", 0},
                 {ReusableAsset::ReusableInLevel2, "MEP_Scene_02_Autumn", 1},
                 {ReusableAsset::ReusableInLevel2, "Level1", 0},
                 {ReusableAsset::ReusableInLevel5, "Level5", -1}};
    for (const Case& c : cases) EXPECT_EQ(ReusableAsset::showsIn(c.action, c.scene), c.shows) << c.scene;

    // Two objects of one name stand for the scenery arriving again with a later scene. The first
    // is kept across loads and the second has to go.
    GameObject* first = b.world.createObject("Ruins");
    first->add<ReusableAsset>();
    GameObject* second = b.world.createObject("Ruins");
    second->add<ReusableAsset>();
    b.seconds(0.1);
    EXPECT_TRUE(first->persistent());
    EXPECT_EQ(b.world.findComponents<ReusableAsset>(true).size(), 1u) << "one copy is kept";
}

TEST(IntroPieces, ACameraRunIntroEndsWhenItsObjectIsSwitchedOffAndOn) {
    Bare b;
    GameObject* player = b.world.createObject("Player");
    GameObject* overlay = b.world.createObject("BinocularCanvas");
    GameObject* music = b.world.createObject("AnimBGSound");
    music->setActive(false);
    GameObject* cam = b.world.createObject("BinocCamera");
    // The camera object stays inactive until its components and references are set, because the
    // first activation already begins the intro and uses them.
    cam->setActive(false);
    auto* c = cam->add<Camera>();
    auto* intro = cam->add<BinocularCameraScript>();
    intro->player = intro->GOplayer = player->ref();
    intro->BinocularCanvas = overlay->ref();
    intro->AnimBGSound = music->ref();
    // Set to true first, so that the false expected below proves that the start of the intro
    // cleared it.
    flow::mission().firstFire = true;
    cam->setActive(true);  // the intro begins
    b.seconds(0.1);
    EXPECT_FALSE(flow::mission().firstFire);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(music->activeSelf());
    // The script tells the end from the beginning by being enabled a second time. No frame is
    // needed between off and on.
    cam->setActive(false);  // its animation's end
    cam->setActive(true);
    b.seconds(0.1);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(music->activeSelf());
    EXPECT_FALSE(overlay->activeSelf());
    // Only the Camera component is switched off at the end, as its object was just activated
    // again.
    EXPECT_FALSE(c->enabled());
}

TEST(IntroPieces, ATextFadesInAfterItsDelayAndAtOnceWhenShownAgain) {
    Bare b;
    GameObject* o = b.world.createObject("Title");
    auto* text = o->add<ui::Text>();
    o->setActive(false);
    auto* f = o->add<TextFaderScript>();
    f->TextGO = o->ref();
    f->alphaValStart = 0;
    f->fadingSpeed = 1;
    // Alpha stays at alphaValStart for this 1 s and then rises by fadingSpeed per second. At 0.9 s
    // it is still 0, at 1.5 s it is about 0.5, and at 2.5 s it would be 1.5 but is held at 1.
    f->timerOfFadeStart = 1;
    o->setActive(true);
    b.seconds(0.9);
    EXPECT_EQ(text->color.a, 0.0f);
    b.seconds(0.6);
    EXPECT_NEAR(text->color.a, 0.5f, 0.1f);
    b.seconds(1);
    EXPECT_EQ(text->color.a, 1.0f);
    // Switching the object off puts alpha back to its start value at once, with no frame run in
    // between.
    o->setActive(false);
    EXPECT_EQ(text->color.a, 0.0f);
    o->setActive(true);
    // If the delay were waited out again alpha would still be 0 here. The expected 0.3 is 0.3 s of
    // fading at speed 1.
    b.seconds(0.3);
    EXPECT_NEAR(text->color.a, 0.3f, 0.05f) << "a fade once begun starts at once";
}

TEST(Ambience, KeptSceneryFollowsTheMissionsAndOneLookOfTheOasisShows) {
    testsupport::MissionWorld m;
    Prefs& store = m.store;
    store.setString("FirstTime", "False");
    {
        SceneManager& sm = m.fresh();
        World& world = *m.world;
        // The null pointer passed in only carries the component type and is never read. The search
        // takes in hidden objects too, so the count tells whether a copy exists and shown tells
        // whether it is visible. Two copies give shown as false.
        auto kept = [&](auto* type, bool& shown) {
            using T = std::remove_pointer_t<decltype(type)>;
            auto all = world.findComponents<T>(true);
            shown = all.size() == 1 && all.front()->object().activeInHierarchy();
            return int(all.size());
        };
        // Played in this order in one run: the desert rocks come with the first desert mission and
        // stay one copy; the palm grove comes with Level1 and stays hidden outside it.
        struct Visit {
            int mission;
            bool desert, grove;
        } visits[] = {{1, false, true}, {5, true, false}, {6, false, false}, {7, true, false},
                      {1, false, true}, {9, true, false}, {2, false, false}};
        // Stays true from the first desert mission on, because the rocks are kept once met. At
        // Level6 one copy is still expected although it is hidden, while at the opening Level1
        // there is none yet.
        bool desertMet = false;
        for (const Visit& v : visits) {
            desertMet = desertMet || v.desert;
            store.setInt("LoadLevelNow", v.mission);
            flow::mission().SkipLevelDescNum = v.mission;
            ASSERT_TRUE(sm.loadNow("Level" + std::to_string(v.mission)));
            for (int f = 0; f < 3; ++f) world.frame(1.0 / 60);
            const std::string where = "Level" + std::to_string(v.mission);
            bool desert = false, grove = false;
            EXPECT_EQ(kept((DesertTerrainActivation*)nullptr, desert), desertMet ? 1 : 0) << where;
            EXPECT_EQ(desert, v.desert) << where;
            EXPECT_EQ(kept((ReusableAsset*)nullptr, grove), 1) << where;
            EXPECT_EQ(grove, v.grove) << where;
        }
        ASSERT_TRUE(sm.loadNow("Level8"));
        world.frame(1.0 / 60);
        // Any one of the three looks passes, since which one appears is left to chance. None, or
        // two together, fails.
        int looks = 0;
        for (const char* look : {"Convoy", "PalmGarden", "Outpost"}) looks += world.find(look) != nullptr;
        EXPECT_EQ(looks, 1);
    }
}
