// The main menu: the first start's defaults keep earlier progress, the back key walks the panels,
// the switches write and silence at once, quitting saves, and the menu music stays one copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "../game_scene.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/scripted.h"
#include "game/flow/menu_controller.h"
#include "game/flow/sound_switches.h"

struct MainMenu : GameScene {
    MenuController* menu = nullptr;
    void open() {
        start("MainMenu_New_backup");
        menu = component<MenuController>("MenuController");
        ASSERT_NE(menu, nullptr);
    }
    bool shown(const char* name) { return find(name) != nullptr; }
    void escape() {
        eng::input::scripted::keyDown("Escape");
        frame();
        eng::input::scripted::keyUp("Escape");
        frame();
    }
};

TEST(MainMenu, TheFirstStartWritesItsDefaultsWithoutLosingClearedMissions) {
    struct Case {
        int storedCleared;  // 0: key absent
        int firstInstall;   // 0: key absent
        int expectCleared;
    } cases[] = {{0, 0, 1}, {2, 0, 2}, {5, 0, 5}, {3, 1, 3}};
    for (const Case& c : cases) {
        MainMenu m;
        if (c.storedCleared) m.store.setInt("TotalNoOfLevelsCleared", c.storedCleared);
        if (c.firstInstall) m.store.setInt("FirstTimeGameInstall", c.firstInstall);
        m.open();
        EXPECT_EQ(m.store.getInt("TotalNoOfLevelsCleared", -1), c.expectCleared) << "stored " << c.storedCleared;
        EXPECT_EQ(m.store.getInt("FirstTimeGameInstall", -1), 1);
    }
}

TEST(MainMenu, BackKeyWalksBackThroughThePanelsAndOpensTheExitDialog) {
    MainMenu m;
    m.open();
    m.menu->settingsClicked();
    m.escape();
    EXPECT_TRUE(m.shown("mainMenuPanel"));
    EXPECT_FALSE(m.shown("settingPanel"));
    m.menu->settingsClicked();
    m.menu->infoClicked();
    m.escape();
    EXPECT_TRUE(m.shown("settingPanel")) << "the information is opened from the settings";
    m.menu->SettingsOff();
    m.escape();
    EXPECT_TRUE(m.shown("ExitPanel"));
    EXPECT_FALSE(m.shown("mainMenuPanel"));
    m.escape();
    EXPECT_TRUE(m.shown("mainMenuPanel"));
    EXPECT_FALSE(m.shown("ExitPanel"));
    // While the store loads, the back key opens no exit dialog.
    m.menu->PlayClicked();
    m.menu->SettingsOff();  // the main panel again, as a finger on the back key would find it
    m.escape();
    EXPECT_FALSE(m.shown("ExitPanel"));
}

TEST(MainMenu, SwitchesWriteAndSaveAtOnceAndSilenceTheirGroup) {
    MainMenu m;
    m.store.setString("SoundOn", "False");
    m.open();
    EXPECT_FALSE(m.menu->soundOn());
    EXPECT_TRUE(m.shown("SoundOffGO") || !m.shown("settingPanel"));
    m.frame();
    EXPECT_TRUE(eng::audio::groupMuted(eng::SoundGroup::Effects));
    m.menu->ToggleSound();
    EXPECT_EQ(m.store.getString("SoundOn"), "True");
    EXPECT_FALSE(eng::audio::groupMuted(eng::SoundGroup::Effects));
    m.menu->ToggleMusic();
    EXPECT_EQ(m.store.getString("MusicOn"), "False");
    EXPECT_TRUE(eng::audio::groupMuted(eng::SoundGroup::Music)) << "music goes quiet in the same frame";
    // A value that is neither word leaves the sound as the scene set it.
    m.store.setString("MusicOn", "maybe");
    m.frame();
    EXPECT_FALSE(eng::audio::groupMuted(eng::SoundGroup::Music));
}

TEST(MainMenu, QuitSavesTheStoreToDiskAndAsksTheAppToEnd) {
    // A folder of this process's own: other checkouts run the same test at the same time.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sniper_menu_quit_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        MainMenu m;
        m.store.open((dir / "prefs.json").string());
        m.open();
        m.store.setInt("TotalCash", 4321);
        m.menu->ExitDialogueShow();
        m.menu->YesQuit();
        EXPECT_TRUE(eng::platform::quitRequested());
    }
    std::ifstream in(dir / "prefs.json");
    std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("4321"), std::string::npos) << saved;
    std::filesystem::remove_all(dir);
}

TEST(MainMenu, LinksCarryTheirReferralAndShareNamesTheGame) {
    MainMenu m;
    m.open();
    EXPECT_NE(m.menu->promoLink(1, false).find("utm_campaign=main_menu"), std::string::npos);
    EXPECT_NE(m.menu->promoLink(2, true).find("utm_campaign=quit_dialogue"), std::string::npos);
    EXPECT_NE(m.menu->promoLink(3, true).find("referrer=utm_source%3Dtarnwick_crosspromotion"), std::string::npos);
    EXPECT_EQ(m.menu->promoLink(5, false), "");
    for (int n = 1; n <= 4; ++n)
        for (bool exit : {false, true}) EXPECT_EQ(eng::platform::linkProblem(m.menu->promoLink(n, exit)), "") << n;
    EXPECT_EQ(m.menu->shareText().rfind("Tarnwick Shooting 3D \nhttps://", 0), 0u);
}

TEST(MainMenu, TheMenuMusicStaysOneCopyAcrossTheStore) {
    MainMenu m;
    m.store.setString("MusicOn", "True");
    m.open();
    for (int trip = 0; trip < 3; ++trip) {
        m.menu->LoadStore();
        ASSERT_TRUE(m.reach("Store"));
        m.seconds(0.2);
        m.scenes->load("MainMenu_New_backup");
        ASSERT_TRUE(m.reach("MainMenu_New_backup"));
        m.seconds(0.2);
        m.menu = m.component<MenuController>("MenuController");
    }
    EXPECT_EQ(m.world->findComponents<BGMusicLevel1n2>(true).size(), 1u);
    ASSERT_TRUE(BGMusicLevel1n2::instance);
    auto* src = BGMusicLevel1n2::instance->get<eng::AudioSource>();
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->isPlaying());
    m.menu->ToggleMusic();  // the live copy is the one switched
    EXPECT_FALSE(src->isActiveAndEnabled());
}
