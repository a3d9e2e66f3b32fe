// The language rule and the localizing components: English for an absent key, Chinese with its
// font, the scene's own content for any other stored word; the language button writes the key
// and opening a screen with it does not.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../game_scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "game/localization/gui_texture_localization.h"
#include "game/localization/language.h"
#include "game/localization/level_specific_works.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_text.h"
#include "game/localization/material_localization.h"
#include "game/combat/action_camera_new.h"

using namespace eng;

namespace {
// Drives the localizing components through a GameScene whose store holds the m_Language word, then
// checks the text, font, texture or stored key that results. Tests of displayed content store the
// word first, fill in the component's fields while its object is inactive, and only then activate
// it, since activation is when the choice is made. The switching tests change the word later and
// expect the new language after a frame or as soon as the object is shown again. The last test
// needs no world object and calls the pair rule on a bare text element.
struct LocalizationTest : ::testing::Test {
    GameScene g;
    // An empty optional removes the key instead of storing an empty word, so the absent case stays
    // distinct from a stored word that matches no language.
    void language(std::optional<std::string> word) {
        if (word) g.store.setString("m_Language", *word);
        else g.store.remove("m_Language");
    }
    // Only the name matters to these tests: it is what the assertions compare to tell which
    // picture was chosen. The 1 by 1 size gives the texture data valid dimensions without any
    // image content.
    TextureRef texture(const char* name) {
        auto data = std::make_shared<TextureData>();
        data->width = data->height = 1;
        return TextureRef(name, data);
    }
    // A text element as a scene sets it, with its manager (not yet created).
    ui::Text* sceneText(GameObject*& o, const char* english, const char* chinese, const char* chineseFont) {
        // The object goes inactive before the manager is added, so the manager cannot pick a
        // language while its fields are still empty. The caller must activate the object, and may
        // change further manager fields before it does.
        o = g.world->createObject("Label");
        o->setActive(false);
        auto* t = o->add<ui::Text>();
        // Placeholder content that matches neither language, so an assertion can tell "left alone"
        // from "English was written".
        t->setText("scene text");
        t->font = "scene font";
        auto* m = o->add<LocalizationManager>();
        m->englishText = english;
        m->chineseText = chinese;
        m->chineseFont = chineseFont;
        return t;
    }
};
}  // namespace

TEST_F(LocalizationTest, TextPairFollowsTheStoredWord) {
    struct Case {
        std::optional<std::string> word;
        const char* text;
        const char* font;
    } cases[] = {
        {std::nullopt, "PAUSED", "scene font"},  // absent reads English; no English font keeps the scene's
        {"English", "PAUSED", "scene font"},
        {"Chinese", "暂停", "WenQuanYi Micro Hei"},
        {"Klingon", "scene text", "scene font"},  // any other word: the scene's content
        {"chinese", "scene text", "scene font"},  // compared with one exact spelling
    };
    // Each case gets a new label. Reusing one would let the text written for an earlier word pass
    // for the result of a later one.
    for (const Case& c : cases) {
        language(c.word);
        GameObject* o = nullptr;
        ui::Text* t = sceneText(o, "PAUSED", "暂停", "WenQuanYi Micro Hei");
        // No frame runs between activation and the checks, so the text and font must already be
        // right when setActive returns.
        o->setActive(true);
        EXPECT_EQ(t->getText(), c.text) << c.word.value_or("<absent>");
        EXPECT_EQ(t->font, c.font) << c.word.value_or("<absent>");
    }
}

TEST_F(LocalizationTest, ChineseWithoutAFontKeepsTheElementsFontAndEmptyTextsKeepTheScenes) {
    language("Chinese");
    GameObject* o = nullptr;
    // The empty last argument means no Chinese font is given: the text must still change while the
    // font set by the scene stays.
    ui::Text* t = sceneText(o, "Resume", "继续", "");
    o->setActive(true);
    EXPECT_EQ(t->getText(), "继续");
    EXPECT_EQ(t->font, "scene font");

    language("English");
    GameObject* o2 = nullptr;
    ui::Text* t2 = sceneText(o2, "", "继续", "");
    o2->setActive(true);
    EXPECT_EQ(t2->getText(), "scene text") << "an empty English half keeps the scene's text";
}

TEST_F(LocalizationTest, RealtimeFollowsASwitchOnTheNextFrameStartOnlyDoesNot) {
    language("English");
    GameObject *live = nullptr, *once = nullptr;
    ui::Text* liveText = sceneText(live, "Resume", "继续", "WenQuanYi Micro Hei");
    ui::Text* onceText = sceneText(once, "Resume", "继续", "WenQuanYi Micro Hei");
    // Must be set before activation along with the other fields. The second label keeps the
    // default mode, so the two differ in nothing but when they process the language.
    live->get<LocalizationManager>()->processAt = processingTime::Realtime;
    live->setActive(true);
    once->setActive(true);
    // This frame lets both labels settle on English, so what the next frame shows can come only
    // from the switch.
    g.frame();
    language("Chinese");
    g.frame();
    EXPECT_EQ(liveText->getText(), "继续");
    EXPECT_EQ(onceText->getText(), "Resume");
}

TEST_F(LocalizationTest, APanelShownAgainAfterASwitchShowsTheNewLanguageAtOnce) {
    language("English");
    GameObject* panel = g.world->createObject("Panel");
    GameObject *text = nullptr, *picture = nullptr;
    ui::Text* t = sceneText(text, "Resume", "继续", "WenQuanYi Micro Hei");
    // Parenting puts the label under the panel, so toggling the panel later hides and shows it
    // while its own active flag stays set.
    text->setParent(panel);
    text->setActive(true);
    picture = g.world->createObject("Picture");
    picture->setActive(false);  // the fields are set before it wakes, as a scene's are
    picture->setParent(panel);
    auto* image = picture->add<ui::Image>();
    auto* m = picture->add<LocalizationManager>();
    // Selects the picture pair of the manager in place of its text pair; the texts are left unset
    // here.
    m->change = localize::Image;
    m->englishImage = texture("en");
    m->chineseImage = texture("zh");
    picture->setActive(true);
    g.frame();
    // The starting state is asserted, not just expected: without English on screen first, the
    // Chinese checks below would not prove a switch.
    ASSERT_EQ(t->getText(), "Resume");
    ASSERT_EQ(image->sprite.name(), "en");

    panel->setActive(false);
    // The word changes while both children are inactive in the hierarchy, so they can learn of it
    // only by reading the store again when the panel comes back.
    language("Chinese");
    panel->setActive(true);  // no frame in between: the first drawn frame must already be Chinese
    EXPECT_EQ(t->getText(), "继续");
    EXPECT_EQ(t->font, "WenQuanYi Micro Hei");
    EXPECT_EQ(image->sprite.name(), "zh");

    // Switching back while only the manager was off, too.
    m->setEnabled(false);
    // Here the object stays active and only the component is toggled, so re-enabling alone has to
    // trigger the new choice.
    language("English");
    m->setEnabled(true);
    EXPECT_EQ(image->sprite.name(), "en");
}

TEST_F(LocalizationTest, ImagesAndMaterialsPickTheirLanguagesPicture) {
    // Three different names, one of them for the scene's own picture, so an untouched element is
    // recognized as surely as a localized one.
    const TextureRef en = texture("sign_en"), zh = texture("sign_zh"), scene = texture("sign_scene");
    for (const char* word : {"English", "Chinese", "Klingon"}) {
        language(std::string(word));
        GameObject* o = g.world->createObject("Sign");
        o->setActive(false);
        auto* image = o->add<ui::Image>();
        image->sprite = scene;
        // The manager and the material component share one object but write to different targets,
        // the UI image and the mesh renderer, so both can be checked after a single activation.
        auto* m = o->add<LocalizationManager>();
        m->change = localize::Image;
        m->englishImage = en;
        m->chineseImage = zh;
        auto* renderer = o->add<MeshRenderer>();
        renderer->texture = scene;
        auto* mat = o->add<MaterialLocalization>();
        mat->EnglishTexture = en;
        mat->ChineseTexture = zh;
        o->setActive(true);
        g.frame();
        // "Klingon" falls through both comparisons to "sign_scene", the picture assigned before
        // activation.
        const std::string want = std::string(word) == "English" ? "sign_en" : std::string(word) == "Chinese" ? "sign_zh" : "sign_scene";
        EXPECT_EQ(image->sprite.name(), want) << word;
        EXPECT_EQ(renderer->texture.name(), want) << word;

        GameObject* gui = g.world->createObject("Badge");
        gui->setActive(false);
        auto* badge = gui->add<ui::Image>();
        badge->sprite = scene;
        auto* gt = gui->add<GuiTextureLocalization>();
        gt->EnglishTexture = en;
        gt->ChineseTexture = zh;
        // Unlike the sign above, the badge is checked without running a frame, so its picture must
        // be chosen during activation itself.
        gui->setActive(true);
        EXPECT_EQ(badge->sprite.name(), want) << word;
    }
}

TEST_F(LocalizationTest, LanguageButtonWritesTheChoiceOpeningTheScreenDoesNot) {
    for (const char* stored : {"English", "Chinese"}) {
        language(std::string(stored));
        GameObject* o = g.world->createObject("LanguageButton");
        auto* lang = o->add<Language>();
        // The frame lets the component start and read the stored word. The checks after it show
        // that currentLanguage was taken from the store and that the store was not written back.
        g.frame();
        EXPECT_EQ(g.store.getString("m_Language"), stored) << "starting the screen keeps the player's language";
        EXPECT_EQ(lang->currentLanguage, std::string(stored) == "Chinese" ? gameLanguage::Chinese : gameLanguage::English);
        // With two languages, next and previous both flip the choice: from "English", next stores
        // "Chinese" and previous returns to "English".
        lang->OnNextButtonClicked();
        EXPECT_EQ(g.store.getString("m_Language"), std::string(stored) == "English" ? "Chinese" : "English");
        lang->OnPreviousButtonClicked();
        EXPECT_EQ(g.store.getString("m_Language"), stored);
    }
    // With no key at all, starting the screen must not create one, so a later read still sees the
    // player as never having chosen.
    language(std::nullopt);
    GameObject* o = g.world->createObject("LanguageButton");
    auto* lang = o->add<Language>();
    g.frame();
    EXPECT_FALSE(g.store.has("m_Language"));
    lang->setLanguage(2);
    EXPECT_EQ(g.store.getString("m_Language"), "Chinese");
    lang->setLanguage(1);
    EXPECT_EQ(g.store.getString("m_Language"), "English");
    lang->setLanguage(7);
    EXPECT_EQ(g.store.getString("m_Language"), "English") << "any code but 2 selects English";

    // The word is changed behind the running component, so the click has to consult the store
    // rather than the language it remembered.
    language("Klingon");
    lang->OnNextButtonClicked();
    EXPECT_EQ(g.store.getString("m_Language"), "Klingon") << "an unknown word is not flipped";
}

TEST_F(LocalizationTest, MissionSetupPlacesThePlayerAndCameraAndPicksTheBriefing) {
    for (const char* word : {"English", "Chinese", "Klingon"}) {
        language(std::string(word));
        World& w = *g.world;
        GameObject* root = w.createObject("Setup");
        // The whole hierarchy is built under an inactive root, so the setup component does its
        // work once its references and texts are in place.
        root->setActive(false);
        GameObject* hidden = w.createObject("MissionOnly", root);
        hidden->setActive(false);
        GameObject* sniper = w.createObject("Player", root);
        GameObject* start = w.createObject("playerpos", root);
        // Position and yaw both differ from the defaults, so the player matching them later proves
        // that both were copied from the marker.
        start->transform().setPositionAndRotation({3, 4, 5}, Quat::euler(0, 90, 0));
        GameObject* air = w.createObject("AirCamera", root);
        auto* follow = air->add<ActionCameraNew>();
        GameObject* top = w.createObject("CameraInitialPosTop", root);
        top->transform().setPosition({0, 50, 0});
        GameObject* aerial = w.createObject("PlayerPosAerialView", root);
        GameObject* briefing = w.createObject("MissionTextGO", root);
        auto* text = briefing->add<ui::Text>();
        text->setText("scene briefing");
        auto* setup = root->add<LevelSpecificWorks>();
        setup->ActivateThem = {hidden->ref()};
        setup->Sniper = sniper->ref();
        setup->playerpos = start->ref();
        setup->AirCamera = air->ref();
        setup->CameraInitialPosTop = top->ref();
        setup->PlayerPosAerialView = aerial->ref();
        setup->MissionText = "Clear the post.";
        setup->MissionTextChinese = "清除哨所。";
        setup->MissionTextGO = briefing->ref();
        // Activation must do the whole setup: every check below runs before any frame has passed.
        root->setActive(true);

        EXPECT_TRUE(hidden->activeSelf());
        EXPECT_NEAR(distance(sniper->transform().position(), Vec3{3, 4, 5}), 0, 1e-4f);
        EXPECT_NEAR(sniper->transform().eulerAngles().y, 90, 1e-3f);
        // The camera takes its height from the top marker at 50, not from the player's start at 4.
        EXPECT_NEAR(air->transform().position().y, 50, 1e-4f);
        // The following camera is aimed at the aerial view marker, not at the player object.
        EXPECT_EQ(follow->target.get(), aerial);
        const std::string want = std::string(word) == "English" ? "Clear the post."
                                 : std::string(word) == "Chinese" ? "清除哨所。" : "scene briefing";
        EXPECT_EQ(text->getText(), want) << word;
        // The hierarchy is destroyed and a frame run before the next word builds objects with the
        // same names.
        w.destroy(root);
        g.frame();
    }
}

TEST(LanguageRule, FixedPairsFollowTheRule) {
    // The scene is needed although the text element is not part of it: show() receives no store,
    // yet its answer follows the word written to this one.
    GameScene g;
    const localization::Pair banner{"High priority target has escaped !", "高优先级目标逃脱了！"};
    ui::Text t;
    t.setText("scene");
    g.store.setString("m_Language", "Klingon");
    // False reports that no language matched and that the element was left as it was, so a caller
    // can tell the two outcomes apart.
    EXPECT_FALSE(localization::show(t, banner));
    EXPECT_EQ(t.getText(), "scene");
    g.store.setString("m_Language", "Chinese");
    EXPECT_TRUE(localization::show(t, banner));
    EXPECT_EQ(t.getText(), "高优先级目标逃脱了！");
    EXPECT_EQ(t.font, localization::kChineseFont);
    g.store.remove("m_Language");
    EXPECT_TRUE(localization::show(t, banner));
    EXPECT_EQ(t.getText(), "High priority target has escaped !");
    // The pair carries no English font, and the Chinese one set just before must not linger, so
    // the font ends up empty.
    EXPECT_EQ(t.font, "");
}
