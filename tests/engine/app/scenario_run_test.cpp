// The scenario runner through the real program entry: exit 0 when every expectation holds,
// 1 with a one-line reason when one fails, 2 when the file is bad.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/app.h"
#include "engine/log/log.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Writes the text to a temporary file, runs the whole program on it without a window and returns
// its exit code. The process id in the name keeps test processes that run side by side from
// replacing each other's scenario.
int runScenario(const std::string& text, std::string* stderrText = nullptr) {
    fs::path f = fs::temp_directory_path() / ("scenario_" + std::to_string(::getpid()) + ".json");
    std::ofstream(f) << text;
    AppOptions o;
    o.headless = true;
    o.scenario = f.string();
    // Runs against the game's real content, so the scene names in the scenarios must exist there.
    o.contentDir = SNIPER_SOURCE_DIR "/content";
    o.dataDir = (fs::temp_directory_path() / "scenario_data").string();
    // Everything the run prints to stderr is held back from the test output. It has to be
    // collected before returning, since only one capture can be open at a time; a caller that
    // wants the text passes a string.
    testing::internal::CaptureStderr();
    int rc = runApp(o);
    std::string err = testing::internal::GetCapturedStderr();
    if (stderrText) *stderrText = err;
    fs::remove(f);
    return rc;
}
}  // namespace

TEST(ScenarioRun, ExitCodesFollowTheOutcome) {
    // Well-formed brackets nested 100000 deep: the reader has to refuse the depth with code 2
    // instead of running out of stack. The string is a named variable because the table keeps only
    // a pointer to its characters.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Code 1 is for a sound scenario whose run does not go as expected, code 2 for text that is
    // not a valid scenario. The number rows lie just beyond their types: 4294967296 is 2 to the
    // power 32, and 1e39 exceeds the largest float, about 3.4e38.
    struct Case {
        const char* name;
        const char* text;
        int code;
    } cases[] = {
        {"passes", R"({"start": "Launch", "prefs": {"TotalCash": 5, "sound": 0.5, "m_Language": "Chinese"},
                       "steps": [{"wait": 0.5},
                                 {"expect": {"scene": "Launch", "prefs": {"TotalCash": 5, "sound": 0.5},
                                             "absent": ["Time"], "timescale": 1}}]})", 0},
        {"expectation fails", R"({"start": "Launch", "steps": [{"expect": {"prefs": {"TotalCash": 1}}}]})", 1},
        {"until times out", R"({"start": "Launch", "steps": [{"until": {"scene": "Store"}, "timeout": 0.5}]})", 1},
        {"not json", "{steps", 2},
        {"unknown step", R"({"steps": [{"jump": 1}]})", 2},
        {"unknown check", R"({"steps": [{"expect": {"colour": "red"}}]})", 2},
        {"unknown key", R"({"stepz": []})", 2},
        {"bad wait", R"({"steps": [{"wait": "long"}]})", 2},
        {"two step kinds in one step", R"({"steps": [{"wait": 1, "expect": {"scene": "Launch"}}]})", 2},
        {"seed beyond 32 bits", R"({"seed": 99999999999, "steps": []})", 2},
        {"a stored whole number beyond 32 bits", R"({"prefs": {"TotalCash": 4294967296}, "steps": []})", 2},
        {"a stored float beyond the float range", R"({"prefs": {"sound": 1e39}, "steps": []})", 2},
        {"nested far too deep", deep.c_str(), 2},
        {"data folder neither true nor false", R"({"dataFolder": "yes", "steps": []})", 2},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(runScenario(c.text, &err), c.code) << c.name << "\n" << err;
        if (c.code != 0) {
            EXPECT_FALSE(err.empty()) << c.name << ": a failure says why";
        }
    }
}

// Steps are counted from 1 in the message, and it gives the value found, 7, so that a failing
// scenario can be understood from its output alone.
TEST(ScenarioRun, AFailureNamesTheStepAndTheDifference) {
    std::string err;
    runScenario(R"({"start": "Launch", "prefs": {"TotalCash": 7},
                    "steps": [{"expect": {"prefs": {"TotalCash": 9}}}]})", &err);
    EXPECT_NE(err.find("step 1"), std::string::npos) << err;
    EXPECT_NE(err.find("TotalCash"), std::string::npos) << err;
    EXPECT_NE(err.find("is 7"), std::string::npos) << err;
}

// A restart is a player quitting and starting the game again: the store is kept, the launch scene
// opens, and nothing of the old run lives on (the menu music, kept across scene loads, is not
// doubled when the menu opens again).
TEST(ScenarioRun, ARestartKeepsTheStoreAndNothingElse) {
    std::string err;
    // The count of music objects goes 1, 0, 1: playing in the menu, gone right after the restart,
    // and back once, not twice. FirstTimeGameInstall is not among the starting prefs, so the run
    // itself must have stored it. The 15 s timeout is an upper limit on the wait for the menu, not
    // a fixed delay.
    EXPECT_EQ(runScenario(R"({"start": "MainMenu_New_backup", "prefs": {"LoadLevel1First": 1, "TotalCash": 5, "sound": 0.5},
                              "steps": [{"wait": 1.2}, {"expect": {"musicObjects": 1}},
                                        {"restart": true},
                                        {"expect": {"scene": "Launch", "prefs": {"TotalCash": 5, "sound": 0.5}, "musicObjects": 0}},
                                        {"until": {"scene": "MainMenu_New_backup"}, "timeout": 15},
                                        {"wait": 1.2},
                                        {"expect": {"musicObjects": 1, "prefs": {"FirstTimeGameInstall": 1}}}]})",
                          &err),
              0)
        << err;
    // Restart accepts true but not the number 1, which makes the file bad and not merely the run
    // unsuccessful.
    EXPECT_EQ(runScenario(R"({"steps": [{"restart": 1}]})", &err), 2) << err;
}
