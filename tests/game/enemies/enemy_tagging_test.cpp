// Enemy labels: the role of the root under the crosshair in English or Chinese, the marked
// vehicles' "threat", the sky keeping the last label and anything else hiding it.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "game/combat/shot_rays.h"
#include "game/enemies/enemy_tagging.h"

using namespace eng;

namespace {
// Stands in for the scene: a test puts an object in looked, runs one frame and reads label and
// text. The ray world is a fake that answers from looked alone, so positions and camera direction
// play no part in what the crosshair hits.
struct TaggingTest : ::testing::Test {
    World world;
    Prefs store;
    GameObject* looked = nullptr;  // what the crosshair rests on; null: the sky
    combat::RayWorld rays;
    EnemyTagging* tagging = nullptr;
    GameObject* label = nullptr;
    ui::Text* text = nullptr;

    void SetUp() override {
        setPrefs(&store);
        // Returning false means the ray met nothing. On a hit just the struck object and its root
        // are filled in; the other fields of hit stay as the caller passed them.
        rays.closest = [this](Vec3, Vec3, float, int, combat::ShotHit& hit) {
            if (!looked) return false;
            hit.object = looked;
            hit.root = &looked->root();
            return true;
        };
        combat::setRayWorld(&rays);
        label = world.createObject("enemyTaggerGO");
        text = world.createObject("enemyTaggedName", label)->add<ui::Text>();
        // Hidden from the start, so a label found active later was shown by the tagger.
        label->setActive(false);
        GameObject* cam = world.createObject("FPSmain");
        cam->add<Camera>();
        tagging = cam->add<EnemyTagging>();
        tagging->enemyTaggerGO = label->ref();
        tagging->enemyTaggedName = text;
    }
    void TearDown() override {
        // SetUp handed out the addresses of two fixture members, rays and store. Both are
        // withdrawn here, before the members die with the fixture.
        combat::setRayWorld(nullptr);
        setPrefs(nullptr);
    }
    // An enemy root with a head part, as the scenes build them.
    GameObject* enemy(const char* name) {
        GameObject* root = world.createObject(name);
        root->setTag("EnemyRoot");
        GameObject* head = world.createObject("HitHead", root);
        head->setTag("EnemyHead");
        // The part is returned, not the root, so the ray strikes a child and the expected word has
        // to come from the root's name.
        return head;
    }
    void lookAt(GameObject* o) {
        looked = o;
        // The tagger does its work inside a world frame, so the label is current when this
        // returns.
        world.frame(1.0 / 60);
    }
};
}  // namespace

TEST_F(TaggingTest, NamesTheRoleOfTheEnemyUnderTheCrosshairInThePlayersLanguage) {
    struct Case {
        const char* root;
        std::optional<std::string> word;
        const char* label;
    } cases[] = {
        {"Terrorist", std::nullopt, "Terrorist"},
        {"Terrorist (4)", "English", "Terrorist"},  // the copy number is left out
        {"High Priority", "English", "High Priority"},
        {"Terrorist (4)", "Chinese", "恐怖分子"},
        {"High Priority", "Chinese", "优先级"},
        {"Agent X", "Chinese", "代理人X"},
        {"Guard Dog", "English", "Guard Dog"},  // a role outside the table: its own name in English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // The store lives through all the rows, so the row without a language has to remove the
        // key and not merely skip setting it.
        if (c.word) store.setString("m_Language", *c.word);
        else store.remove("m_Language");
        lookAt(enemy(c.root));
        EXPECT_TRUE(label->activeSelf());
        EXPECT_EQ(text->getText(), c.label);
    }
}

TEST_F(TaggingTest, SkyKeepsTheLastLabelAnythingElseHidesIt) {
    lookAt(enemy("Commander"));
    lookAt(nullptr);
    EXPECT_TRUE(label->activeSelf()) << "no hit: nothing changes";
    EXPECT_EQ(text->getText(), "Commander");

    GameObject* wall = world.createObject("WallFront2");
    wall->setTag("Concrete");
    lookAt(wall);
    EXPECT_FALSE(label->activeSelf());
    // The label is hidden by now, and a miss leaves it so: the sky keeps the last state, shown or
    // hidden.
    lookAt(nullptr);
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(TaggingTest, ChineseKeepsTheLastTextForARoleOutsideTheTableAndOtherWordsKeepIt) {
    store.setString("m_Language", "Chinese");
    lookAt(enemy("Terrorist"));
    // This role has no Chinese word, so the text of the previous look stays while the label is
    // still shown.
    lookAt(enemy("Guard Dog"));
    EXPECT_EQ(text->getText(), "恐怖分子");
    EXPECT_TRUE(label->activeSelf());
    store.setString("m_Language", "Klingon");
    lookAt(enemy("Commander"));
    EXPECT_EQ(text->getText(), "恐怖分子");
    EXPECT_TRUE(label->activeSelf());
}

TEST_F(TaggingTest, MarkedVehiclesShowAThreatOnlyOnTheirMetalParts) {
    store.setString("m_Language", "Chinese");
    // This object is its own root and carries Metal, not EnemyRoot: its name is what marks it.
    GameObject* threat = world.createObject("Threat");
    threat->setTag("Metal");
    lookAt(threat);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(text->getText(), "威胁");

    GameObject* tanker = world.createObject("Oil Tanker");
    GameObject* tank = world.createObject("Tank", tanker);
    tank->setTag("Metal");
    // The cab shares the tanker's root but has no Metal tag, so the two looks differ just in the
    // tag of the part that was struck.
    GameObject* cab = world.createObject("Cab", tanker);
    store.setString("m_Language", "English");
    lookAt(tank);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(text->getText(), "Oil Tanker");
    lookAt(cab);
    EXPECT_FALSE(label->activeSelf()) << "a part not tagged Metal hides the label";
}
