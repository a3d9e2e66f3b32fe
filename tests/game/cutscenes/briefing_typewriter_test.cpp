// The briefing typewriter over the binocular intro: pages typed letter by letter, one voice
// prompt per page, and the intro ended through its skip button when the briefing is done.
#include <gtest/gtest.h>

#include <string>

#include "../game_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/graphic.h"
#include "game/cutscenes/binoc_anim_skip_btn.h"
#include "game/cutscenes/briefing_typewriter.h"
#include "game/flow/mission_state.h"

using namespace eng;

namespace {

// A small intro: a gameplay object the intro switches on, the overlay canvas with the text, the
// skip button and three voice prompts.
struct Intro {
    GameScene g;
    GameObject *gameplay, *canvas, *text, *skipGO, *prompts[3];
    TyperEffectLevel3* typer;

    Intro(const std::string& p1, const std::string& p2, const std::string& p3, bool sound = true) {
        g.store.setString("SoundOn", sound ? "True" : "False");
        g.store.setString("MusicOn", "False");
        g.store.setInt("LoadLevelNow", 4);
        World& w = *g.world;
        gameplay = w.createObject("GameplayThing");
        // The gameplay object starts inactive, so finding it active later is the sign that the
        // intro has ended.
        gameplay->setActive(false);
        canvas = w.createObject("BinocularCanvas");
        canvas->setActive(false);
        text = w.createObject("BriefingText", canvas);
        text->add<ui::Text>();
        skipGO = w.createObject("SkipButton", canvas);
        auto* skip = skipGO->add<BinocAnimSkipBtn>();
        skip->GOgameController = gameplay->ref();
        skip->BinocularCanvas = canvas->ref();
        for (int i = 0; i < 3; ++i) {
            prompts[i] = w.createObject("VoicePrompt" + std::to_string(i + 1));
            prompts[i]->setActive(false);
        }
        // The typer is added while its canvas is still inactive, which gives time to fill in the
        // messages, prompts and pause before it starts.
        typer = text->add<TyperEffectLevel3>();
        typer->AllText = text->ref();
        typer->canvas = canvas->ref();
        typer->message1 = p1;
        typer->message2 = p2;
        typer->message3 = p3;
        typer->letterPause = 0.1f;
        typer->BinocAnimationSkipButtonGO = skipGO->ref();
        typer->voicePrompts = {prompts[0]->ref(), prompts[1]->ref(), prompts[2]->ref()};
        // Activating the canvas starts the typing, and the one frame after it puts the first
        // letter on the screen. A test therefore begins with one letter shown.
        canvas->setActive(true);
        g.frame();
    }
    std::string shown() const { return text->get<ui::Text>()->text; }
    /// Steps frames until `done` holds; false when it did not within `seconds`.
    template <class F>
    bool until(F done, double seconds = 10) {
        // The condition is tested before each frame and once more after the last, so a state that
        // already holds costs no frame. A limit of 1.5 s allows 90 frames.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            g.frame();
        }
        return done();
    }
};

}  // namespace

TEST(BriefingTypewriter, TypesEachPageLetterByLetterWithItsVoicePromptThenEndsTheIntro) {
    Intro in("Go north.", "Two guards.", "Good luck!");
    EXPECT_EQ(in.shown(), "G");
    // The space counts as a letter, so "Go n" is the fourth step and comes about 0.3 s in. The 0.1
    // s that follows reaches the 0.4 s at which the first prompt is due.
    ASSERT_TRUE(in.until([&] { return in.shown() == "Go n"; }, 1)) << in.shown();
    in.g.seconds(0.1);
    EXPECT_TRUE(in.prompts[0]->activeSelf()) << "the first prompt 0.4 s after the start";
    ASSERT_TRUE(in.until([&] { return in.shown() == "Go north."; }, 2));
    EXPECT_FALSE(in.prompts[1]->activeSelf());
    // The match is exact: had the new page been appended to the old one, the text would read "Go
    // north.T" and this wait would run out. A letter stands for 0.1 s, about six frames, so
    // checking once per frame cannot miss it.
    ASSERT_TRUE(in.until([&] { return in.shown() == "T"; }, 1.5)) << "a new page starts from empty";
    EXPECT_TRUE(in.prompts[1]->activeSelf());
    EXPECT_FALSE(in.prompts[2]->activeSelf());
    EXPECT_FALSE(in.gameplay->activeSelf()) << "the intro still runs";
    ASSERT_TRUE(in.until([&] { return in.shown() == "Good luck!"; }, 5));
    EXPECT_TRUE(in.prompts[2]->activeSelf());
    // The two waits bracket the 2 s hold: at 1.5 s the intro must still be running, and at 2.2 s
    // it must be over.
    in.g.seconds(1.5);
    EXPECT_FALSE(flow::mission().skipClicked) << "the last page stays 2 s before the intro ends";
    in.g.seconds(0.7);
    EXPECT_TRUE(flow::mission().skipClicked);
    EXPECT_TRUE(in.gameplay->activeSelf());
    EXPECT_FALSE(in.canvas->activeSelf());
    EXPECT_EQ(flow::mission().SkipLevelDescNum, 4) << "a restart of mission 4 skips its intro";
}

TEST(BriefingTypewriter, AOnePageBriefingStillEndsTheIntroWhenTyped) {
    // Empty second and third messages add no pages and do not clear the first, which is still on
    // show when the intro ends. Its 15 letters take about 1.4 s to type, well inside the 5 s
    // limit.
    Intro in("Take the agent.", "", "");
    ASSERT_TRUE(in.until([&] { return flow::mission().skipClicked; }, 5));
    EXPECT_EQ(in.shown(), "Take the agent.");
    EXPECT_TRUE(in.gameplay->activeSelf());
}

TEST(BriefingTypewriter, AChineseBriefingAppearsWholeCharacterByWholeCharacter) {
    Intro in("清除哨所。", "", "");
    // These are the only texts allowed on the way. Each character takes three bytes in UTF-8, so
    // typing byte by byte would show a broken string on the very first step.
    const std::string whole[] = {"清", "清除", "清除哨", "清除哨所", "清除哨所。"};
    for (int i = 0; i < 60 && in.shown() != whole[4]; ++i) {
        bool valid = false;
        for (const std::string& w : whole) valid = valid || in.shown() == w;
        ASSERT_TRUE(valid) << "half a character shown: " << in.shown();
        in.g.frame();
    }
    EXPECT_EQ(in.shown(), whole[4]);
}

TEST(BriefingTypewriter, SkippingMidPageTypesNoFurtherPage) {
    Intro in("Page one.", "Page two.", "Page three.");
    in.g.seconds(0.3);
    // Called directly in place of a press on the button, about three letters into the first page.
    in.skipGO->get<BinocAnimSkipBtn>()->SkipAnimation();
    EXPECT_TRUE(in.gameplay->activeSelf());
    EXPECT_FALSE(in.canvas->activeSelf());
    // The text at the moment of the skip must be unchanged 5 s later, which rules out both the
    // rest of this page and the start of the next.
    const std::string at = in.shown();
    in.g.seconds(5);
    EXPECT_EQ(in.shown(), at);
    EXPECT_FALSE(in.prompts[1]->activeSelf());
}

TEST(BriefingTypewriter, WithSoundOffNoPromptPlaysButTheCountStillMoves) {
    Intro in("A.", "B.", "C.", /*sound=*/false);
    ASSERT_TRUE(in.until([&] { return in.shown() == "C."; }, 5));
    for (GameObject* p : in.prompts) EXPECT_FALSE(p->activeSelf());
    // vpNum goes up once per page even when no prompt is switched on, so three pages leave it at
    // 3.
    EXPECT_EQ(in.typer->vpNum, 3);
}
