// Fonts and text layout: Latin from DejaVu, Chinese from Micro Hei, measures that grow with the
// text, wrapping at words (anywhere between Chinese characters), and the measure installed into
// the interface.
#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/render/draw_list.h"

using namespace eng;
using render::Fonts;

TEST(Fonts, EachScriptComesFromItsFontAndMeasuresSensibly) {
    Fonts& f = Fonts::instance();
    if (!f.ensureLoaded()) GTEST_SKIP() << "no fonts installed";
    // fontFor gives a font's index: 0 for the Latin font, 1 for the Chinese one.
    EXPECT_EQ(f.fontFor('A'), 0);
    if (f.hasChineseFont()) EXPECT_EQ(f.fontFor(0x4E2D), 1) << "中 comes from the Chinese font";
    float one = f.measure("Mission", 20), two = f.measure("Mission", 40);
    EXPECT_GT(one, 20);
    EXPECT_NEAR(two, one * 2, 0.5f) << "widths scale with the size";
    EXPECT_GT(f.measure("MMMM", 20), f.measure("iiii", 20)) << "proportional, not fixed width";
    EXPECT_FLOAT_EQ(f.measure("ab\nabcd", 20), f.measure("abcd", 20)) << "the widest line";
    if (f.hasChineseFont()) EXPECT_NEAR(f.measure("任务", 20), 40, 2) << "Chinese characters are one em wide";
    render::GlyphBitmap g;
    ASSERT_TRUE(f.rasterize('W', 32, g));
    EXPECT_GT(g.width, 10);
    // Offsets grow downwards from the baseline, so a negative one means up.
    EXPECT_LT(g.offsetY, 0) << "the glyph sits above the baseline";
    int ink = 0;
    // Counts pixels that are more than about half covered, so faint edges alone do not pass as a
    // glyph.
    for (auto a : g.alpha) ink += a > 128;
    EXPECT_GT(ink, 30);
}

TEST(Fonts, WrapsAtWordsAndBetweenChineseCharacters) {
    if (!Fonts::instance().ensureLoaded()) GTEST_SKIP() << "no fonts installed";
    // Widths are taken from the measured word, so the cases hold whatever the font's exact metrics
    // are.
    float wordW = Fonts::instance().measure("Enemies", 20);
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Enemies left", 0, {"Enemies left"}},
        {"Enemies left", wordW * 1.2f, {"Enemies", "left"}},
        {"one\ntwo", 0, {"one", "two"}},
        {"Enemies", wordW * 0.5f, {"Enemies"}},  // a word longer than the width stays whole
        {"任务完成", 45, {"任务", "完成"}},
        {"", 100, {""}},
    };
    // A width of 0 breaks only at newlines. At size 20 a width of 45 takes two Chinese characters
    // (40) but not three (60). Empty text still gives one empty line.
    for (const Case& c : cases) EXPECT_EQ(render::wrapText(c.text, 20, c.width), c.lines) << c.text;
}

TEST(Fonts, Utf8DecodingSurvivesDamagedText) {
    EXPECT_EQ(render::decodeUtf8("a中"), (std::vector<std::uint32_t>{'a', 0x4E2D}));
    // These are the first two bytes of a three-byte character; each becomes its own replacement
    // character.
    EXPECT_EQ(render::decodeUtf8("\xE4\xB8"), (std::vector<std::uint32_t>{0xFFFD, 0xFFFD})) << "cut short";
    // 0xFF never occurs in valid UTF-8. Decoding picks up again at the very next byte, so the z
    // survives.
    EXPECT_EQ(render::decodeUtf8("\xFFz"), (std::vector<std::uint32_t>{0xFFFD, 'z'}));
}

TEST(Fonts, InstalledMeasureIsWhatTheInterfaceUses) {
    if (!Fonts::instance().ensureLoaded()) GTEST_SKIP() << "no fonts installed";
    render::installTextMeasure();
    EXPECT_FLOAT_EQ(render::measureText("Store", 24), Fonts::instance().measure("Store", 24));
    // The installed measure outlives this test unless it is taken out again.
    render::setTextMeasure(nullptr);
}

TEST(Fonts, AMissingFontFolderFallsBackWithoutCrashing) {
    Fonts& f = Fonts::instance();
    // A copy, so it still holds the old folders after the path is replaced.
    auto saved = f.searchPath();
    f.setSearchPath({"/nonexistent-font-folder"});
    // Fonts loaded by earlier tests must not count any more once the path changes.
    EXPECT_FALSE(f.ensureLoaded());
    EXPECT_GT(f.measure("abc", 20), 0) << "estimated widths keep layout going";
    render::GlyphBitmap g;
    EXPECT_FALSE(f.rasterize('a', 20, g));
    // The instance is shared across tests, so the real path has to go back.
    f.setSearchPath(saved);
    EXPECT_TRUE(f.ensureLoaded());
}
