/*
 * Checks that links are vetted before a process starts, and how package and locale queries answer.
 * The link tests share a fixture that swaps the process spawner for a recorder, so openLink can be
 * followed up to its argument list without starting a browser. The later tests choose scripted or
 * desktop mode themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/scripted.h"

using namespace eng;

namespace {

struct LinkTest : ::testing::Test {
    LinkTest() {
        log::setEchoToStderr(false);
        platform::useScripted();
        // The spawner holds this fixture's address, so the destructor must clear it, or a later
        // openLink would write into a dead object. Returning true reports a successful start.
        platform::setSpawner([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
    }
    ~LinkTest() override { platform::setSpawner({}); }
    World w;
    log::Capture logs;
    std::vector<std::vector<std::string>> spawned;
};

}  // namespace

TEST_F(LinkTest, RefusedLinksNeverReachAProcess) {
    const char* refused[] = {
        "https://example.com/a;touch /tmp/x",
        "https://example.com/$(id)",
        "https://example.com/`id`",
        "https://example.com/a|sh",
        "https://example.com/a>out",
        "https://example.com/a'b",
        "https://example.com/a b",
        "https://example.com/a\nb",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "ftp://example.com/file",
        "xdg-open",
        "--help https://example.com",
        "https://",
        "https://-x.example.com/",
        "",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        logs.clear();
        EXPECT_FALSE(platform::openLink(url));
        EXPECT_FALSE(platform::linkProblem(url).empty());
        EXPECT_TRUE(logs.contains("openLink refused"));
    }
    // Both records must stay empty: the fixture's own and the script's list, which takes over when
    // no spawner is set.
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(platform::script().spawned.empty());
}

TEST_F(LinkTest, GoodLinksGoAsOneArgumentToTheOpener) {
    // The & and percent escapes must arrive unchanged, and the upper-case scheme must be accepted
    // without being rewritten.
    const std::string links[] = {
        "https://play.google.com/store/apps/details?id=com.example.game&referrer=utm_source%3Dgame%26utm_medium%3Dreferral",
        "HTTP://Example.com/developer?id=7#top",
    };
    for (const std::string& url : links) {
        SCOPED_TRACE(url);
        spawned.clear();
        EXPECT_TRUE(platform::openLink(url));
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(LinkTest, ScriptedModeRecordsInsteadOfSpawning) {
    platform::setSpawner({});
    EXPECT_TRUE(platform::openLink("https://example.com/"));
    ASSERT_EQ(platform::script().spawned.size(), 1u);
    EXPECT_EQ(platform::script().spawned[0][1], "https://example.com/");
}

TEST(PlatformServices, PackageQueryFailureLogsAndCountsAsNotInstalled) {
    log::setEchoToStderr(false);
    World w;
    platform::useScripted();
    auto& s = platform::script();
    EXPECT_FALSE(platform::isAppInstalled("com.android.vending"));  // not Android
    s.android = true;
    s.installedApps = {"com.android.vending"};
    EXPECT_TRUE(platform::isAppInstalled("com.android.vending"));
    EXPECT_FALSE(platform::isAppInstalled("com.other.app"));
    // The error outranks the installed list: the package just reported as installed now counts as
    // absent.
    s.packageQueryError = "no activity";
    log::Capture logs;
    EXPECT_FALSE(platform::isAppInstalled("com.android.vending"));
    EXPECT_EQ(logs.count("exceptionno activity"), 1);
}

TEST(PlatformServices, SystemLanguageFollowsTheLocale) {
    World w;
    platform::useDesktop();
    struct Case {
        const char *lcAll, *lang, *expected;
    };
    // LC_ALL outranks LANG: zh_TW.UTF-8 over en_US.UTF-8 gives Chinese, en_GB.UTF-8 over
    // zh_CN.UTF-8 gives English.
    const Case cases[] = {
        {"", "zh_CN.UTF-8", "Chinese"},
        {"zh_TW.UTF-8", "en_US.UTF-8", "Chinese"},
        {"en_GB.UTF-8", "zh_CN.UTF-8", "English"},
        {"", "", "English"},
        {"", "C", "English"},
    };
    const char* oldAll = std::getenv("LC_ALL");
    const char* oldLang = std::getenv("LANG");
    // Copied because setenv may invalidate what getenv returned. The old pointers are later tested
    // only for null, to tell an unset variable from an empty one.
    const std::string keepAll = oldAll ? oldAll : "", keepLang = oldLang ? oldLang : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll) + " / " + c.lang);
        setenv("LC_ALL", c.lcAll, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(platform::systemLanguage(), c.expected);
    }
    if (oldAll) setenv("LC_ALL", keepAll.c_str(), 1); else unsetenv("LC_ALL");
    if (oldLang) setenv("LANG", keepLang.c_str(), 1); else unsetenv("LANG");
}
