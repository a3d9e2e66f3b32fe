// The main menu: the first start's defaults keep earlier progress, the back key walks the panels,
// the switches write and silence at once, quitting saves, the menu music and the frame-rate text
// stay one copy, and removing the ads is kept and obeyed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "../game_scene.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/scripted.h"
#include "engine/ui/graphic.h"
#include "game/flow/flow_support.h"
#include "game/flow/menu_controller.h"
#include "game/flow/menu_texts.h"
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

TEST(MainMenu, EveryDefaultItsStartWritesIsOnDiskBeforeAnyKill) {
    // A game killed right after the menu opened keeps what the menu wrote: nothing is written
    // after its save.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sniper_menu_defaults_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        MainMenu m;
        m.store.open((dir / "prefs.json").string());
        m.open();
        EXPECT_FALSE(m.store.dirty());
        eng::Prefs onDisk;
        onDisk.open((dir / "prefs.json").string());
        for (const char* key : {"AdsFree", "RewardedID", "GiveReward", "SoundOn", "MusicOn", "FirstTimeGameInstall"})
            EXPECT_TRUE(onDisk.has(key)) << key;
        EXPECT_EQ(onDisk.toJson(), m.store.toJson());
    }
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

// Removing the ads: a completed purchase is written and saved before anything else and stops every
// interstitial from then on; a failed or cancelled one changes nothing and the dialog closes.
TEST(MainMenu, RemovingTheAdsKeepsThePurchaseAndStopsInterstitialsOnlyWhenItCompletes) {
    using eng::platform::PurchaseResult;
    struct Case {
        PurchaseResult result;
        bool removed;
    } cases[] = {{PurchaseResult::Completed, true}, {PurchaseResult::Failed, false}, {PurchaseResult::Cancelled, false}};
    for (const Case& c : cases) {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                          ("sniper_menu_noads_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            MainMenu m;
            m.store.open((dir / "prefs.json").string());
            m.open();
            eng::platform::script().purchaseResult = c.result;
            ASSERT_TRUE(m.shown("RemoveAdsButton"));
            m.menu->RemoveAdClicked();
            m.menu->RemoveAdConfirmation();
            ASSERT_TRUE(m.shown("removeAdConfirmationDialogue"));
            m.menu->Buy_RemoveAdsConfirm();
            m.frame();
            EXPECT_FALSE(m.shown("removeAdConfirmationDialogue"));
            ASSERT_EQ(eng::platform::script().purchases.size(), 1u);
            EXPECT_EQ(eng::platform::script().purchases[0], "remove_ads");
            EXPECT_EQ(m.store.getString("AdsFree", ""), c.removed ? "True" : "False");
            EXPECT_EQ(m.shown("RemoveAdsButton"), !c.removed);
            EXPECT_EQ(m.shown("PurchaseDoneGO"), c.removed);
            EXPECT_EQ(m.shown("InitializeFailedGO"), !c.removed);
            m.seconds(3.2);
            EXPECT_FALSE(m.shown("IAPDialog")) << "the dialog closes by itself";

            const std::size_t before = eng::platform::script().placements.size();
            flow::showAdPlacement("OpenPause", 1);
            EXPECT_EQ(eng::platform::script().placements.size(), before + (c.removed ? 0 : 1));

            // A later visit of the menu offers nothing that was bought already.
            m.menu->LoadLevel("MainMenu_New_backup");
            ASSERT_TRUE(m.reach("MainMenu_New_backup"));
            m.frame();
            EXPECT_EQ(m.shown("RemoveAdsButton"), !c.removed);
        }
        eng::Prefs onDisk;
        onDisk.open((dir / "prefs.json").string());
        EXPECT_EQ(onDisk.getString("AdsFree", "") == "True", c.removed) << "the store on disk";
        std::filesystem::remove_all(dir);
    }
}

// The frame-rate text is one object for the whole run, drawn only while the switch is on, and the
// about panel shows the build's version rather than a number typed into the scene.
TEST(MainMenu, TheFrameRateTextStaysOneCopyAndTheAboutPanelShowsTheBuildVersion) {
    MainMenu m;
    m.open();
    auto fpsText = [&] {
        eng::GameObject* o = m.find("FPS_TEXT");
        return o ? o->get<eng::ui::Text>() : nullptr;
    };
    ASSERT_NE(fpsText(), nullptr);
    m.frame();
    EXPECT_FALSE(fpsText()->enabled());
    m.menu->FPS_Show_Hide();
    for (int trip = 0; trip < 2; ++trip) {
        m.menu->LoadStore();
        ASSERT_TRUE(m.reach("Store"));
        m.seconds(0.7);
        ASSERT_NE(fpsText(), nullptr) << "the counter goes along into the store";
        EXPECT_TRUE(fpsText()->enabled());
        EXPECT_EQ(fpsText()->getText().rfind("FPS: ", 0), 0u);
        m.scenes->load("MainMenu_New_backup");
        ASSERT_TRUE(m.reach("MainMenu_New_backup"));
        m.frame();
        m.menu = m.component<MenuController>("MenuController");
    }
    EXPECT_EQ(m.world->findComponents<FrameRateText>(true).size(), 1u);
    m.menu->FPS_Show_Hide();
    m.frame();
    EXPECT_FALSE(fpsText()->enabled());

    m.menu->settingsClicked();
    m.menu->infoClicked();
    m.frame();
    auto* number = m.component<eng::ui::Text>("InfoVersionNumber");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getText(), VersionText::buildVersion());
    EXPECT_NE(number->getText(), "1.0");
    EXPECT_FALSE(number->getText().empty());
}
