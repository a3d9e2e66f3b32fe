// The preference store: typed reads with fallbacks, and a file that survives interrupted saves
// and damage.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/data/prefs.h"
#include "engine/log/log.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Checks the preference store through its file: what one Prefs object saves, or a test writes raw,
// is opened by a second object and compared. Each test gets an empty folder of its own, where the
// store keeps the current file, a ".previous" one beside it, copies of damaged files and
// short-lived temporaries. Tests that count log lines start a log::Capture just before the open or
// save they judge, so earlier messages do not count. Echoing to stderr is off during a test and
// turned on again after it.
struct PrefsFile : ::testing::Test {
    fs::path dir;
    std::string file;
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time apart.
        dir = fs::temp_directory_path() / ("prefs_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.json").string();
        log::setEchoToStderr(false);
    }
    void TearDown() override {
        fs::remove_all(dir);
        log::setEchoToStderr(true);
    }
    // Goes around the store and replaces the file's whole content, which is how the tests imitate
    // damage.
    void writeRaw(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};
}  // namespace

TEST(Prefs, ReadsOfAbsentKeysOrAnotherKindGiveTheFallback) {
    Prefs p;
    EXPECT_EQ(p.getInt("TotalCash"), 0);
    EXPECT_EQ(p.getString("SoundOn"), "") << "a truth key never written reads empty, so false";
    p.setFloat("sound", 0.6f);
    EXPECT_EQ(p.getInt("sound", 1), 1) << "a float read as an int gives the fallback";
    EXPECT_FLOAT_EQ(p.getFloat("sound"), 0.6f);
    // Text that looks like a number is not parsed either: "5" read as an int gives the fallback
    // -1.
    p.setString("n", "5");
    EXPECT_EQ(p.getInt("n", -1), -1);
    EXPECT_TRUE(p.has("n"));
    EXPECT_FALSE(p.has("m"));
}

TEST_F(PrefsFile, RoundTripsEveryKindExactly) {
    Prefs p;
    p.open(file);
    // The largest 32-bit int; one more would be out of range, as the unreadable-value test below
    // shows.
    p.setInt("TotalCash", 2147483647);
    p.setInt("neg", -12);
    p.setFloat("sound", 0.6f);
    p.setFloat("whole", 3.0f);
    p.setString("m_Language", "Chinese");
    p.setString("utf8", "\xe4\xb8\xad\xe6\x96\x87 \"quoted\"");
    ASSERT_TRUE(p.save());
    Prefs q;
    q.open(file);
    EXPECT_EQ(q.getInt("TotalCash"), 2147483647);
    EXPECT_EQ(q.getInt("neg"), -12);
    EXPECT_EQ(q.getFloat("sound"), 0.6f);
    // The fallback of -1 would show if 3.0 had been written as a plain 3 and come back as an int.
    EXPECT_EQ(q.getFloat("whole", -1), 3.0f) << "a whole float stays a float";
    EXPECT_EQ(q.getString("utf8"), "\xe4\xb8\xad\xe6\x96\x87 \"quoted\"");
    // Six keys were set, so the store adds none of its own to the file.
    EXPECT_EQ(q.all().size(), 6u);
}

TEST_F(PrefsFile, AnInterruptedSaveAtAnyStepKeepsTheLastSavedState) {
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE("failing at step " + std::to_string(step));
        // Starting from an empty folder keeps what one failed step leaves behind out of the next
        // round.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Prefs p;
        p.open(file);
        p.setInt("TotalCash", 100);
        ASSERT_TRUE(p.save());
        p.setInt("TotalCash", 200);
        // Makes the coming save fail at that step; 0 turns this off again. Steps 1 to 4 come
        // before the new file is in place, so the old value 100 must still be there.
        p.failSaveAtStepForTest(step);
        bool saved = p.save();
        Prefs q;
        q.open(file);
        if (step < 5) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(q.getInt("TotalCash"), 100);
        } else {
            // The new file is already in place when only the folder flush fails.
            EXPECT_EQ(q.getInt("TotalCash"), 200);
        }
        // And the next good save goes through.
        p.failSaveAtStepForTest(0);
        // The failed save did not undo the change in memory, so p still holds 200 and writes it
        // now.
        EXPECT_TRUE(p.save());
        Prefs r;
        r.open(file);
        EXPECT_EQ(r.getInt("TotalCash"), 200);
    }
}

TEST_F(PrefsFile, ADamagedFileFallsBackToThePreviousVersionAndSaysSo) {
    Prefs p;
    p.open(file);
    p.setInt("TotalCash", 100);
    ASSERT_TRUE(p.save());
    p.setInt("TotalCash", 300);
    ASSERT_TRUE(p.save());  // the 100 version is now the previous one
    writeRaw(file, "{\"TotalCash\": 3");  // torn write
    // Begins after the two saves, so the single line expected below comes from the open.
    log::Capture cap;
    Prefs q;
    q.open(file);
    EXPECT_EQ(q.getInt("TotalCash"), 100);
    EXPECT_EQ(cap.lines().size(), 1u);
    EXPECT_TRUE(cap.contains("previous version"));
    // The damaged file is kept aside, and saving now cannot destroy the good previous version.
    bool aside = false;
    for (auto& e : fs::directory_iterator(dir)) aside |= e.path().filename().string().find("damaged") != std::string::npos;
    EXPECT_TRUE(aside);
}

TEST_F(PrefsFile, StartsEmptyFromGarbageWithNoPreviousVersion) {
    // The first three are not a JSON object at all. The last two are, but their one key holds an
    // unusable value, so dropping it leaves the store just as empty.
    for (const char* junk : {"", "not json", "[1,2]", "{\"a\": [1]}", "{\"a\": 99999999999}"}) {
        SCOPED_TRACE(junk);
        // A previous version left by an earlier round would be used as the fallback and the store
        // would not start empty. Removing a file that is not there is no error.
        fs::remove(file + ".previous");
        writeRaw(file, junk);
        log::Capture cap;
        Prefs q;
        q.open(file);
        EXPECT_TRUE(q.all().empty());
        EXPECT_EQ(cap.lines().size(), 1u);
        q.setInt("k", 1);
        EXPECT_TRUE(q.save());
    }
}

TEST_F(PrefsFile, OneUnreadableValueWithNoPreviousVersionDropsOnlyThatKey) {
    struct Case {
        const char* what;
        const char* value;
    };
    // The numbers lie just outside what the store can hold: 2147483647 + 1, -2147483648 - 1, 2^64
    // - 1, and 1e39 against a float's largest value of about 3.4e38.
    const Case cases[] = {
        {"null", "null"},
        {"an array", "[1, 2]"},
        {"an object", "{\"x\": 1}"},
        {"an int too large", "2147483648"},
        {"an int too small", "-2147483649"},
        {"an unsigned beyond 64 bits of sign", "18446744073709551615"},
        {"a float too large", "1e39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The bad value stands between good ones, so keys both before and after it have to
        // survive.
        writeRaw(file, std::string("{\"TotalCash\": 500, \"level3Clear\": ") + c.value +
                           ", \"m_Language\": \"Chinese\", \"sound\": 0.5}");
        log::Capture cap;
        Prefs q;
        q.open(file);
        EXPECT_EQ(q.getInt("TotalCash"), 500);
        EXPECT_EQ(q.getString("m_Language"), "Chinese");
        EXPECT_EQ(q.getFloat("sound"), 0.5f);
        EXPECT_FALSE(q.has("level3Clear"));
        EXPECT_EQ(q.all().size(), 3u);
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_NE(cap.lines()[0].text.find("\"level3Clear\""), std::string::npos) << cap.lines()[0].text;
        // This binds the wording of the message too: in the first case it may not contain the word
        // null.
        EXPECT_EQ(cap.lines()[0].text.find(c.value), std::string::npos) << "no bytes of the value in the log";
        int aside = 0;
        for (auto& e : fs::directory_iterator(dir)) aside += e.path().filename().string().find("damaged") != std::string::npos;
        EXPECT_EQ(aside, 1);
        // The next save writes a clean file that opens without a word.
        q.setInt("TotalCash", 600);
        ASSERT_TRUE(q.save());
        // Drops the line about the damage, so that the check for silence below sees just the
        // second open.
        cap.clear();
        Prefs r;
        r.open(file);
        EXPECT_EQ(r.getInt("TotalCash"), 600);
        EXPECT_EQ(r.getString("m_Language"), "Chinese");
        EXPECT_TRUE(cap.lines().empty());
    }
}

TEST_F(PrefsFile, TheLogNeverQuotesTheDamagedBytes) {
    // A torn file and a file whose bad key holds control and broken UTF-8 bytes.
    for (const std::string junk : {std::string("{\"TotalCash\": 3, \x01secret\xff"),
                                   std::string("{\"ok\": 1, \"k\\u0007ey\xff\": null}")}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeRaw(file, junk);
        log::Capture cap;
        Prefs q;
        q.open(file);
        ASSERT_EQ(cap.lines().size(), 1u);
        const std::string& line = cap.lines()[0].text;
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        // Printable ASCII is 0x20 to 0x7e. As unsigned char a broken byte such as 0xff is reported
        // as 255 instead of -1.
        for (unsigned char ch : line) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "byte " << int(ch) << " in: " << line;
    }
}

namespace {
int countTemporaries(const fs::path& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".tmp") != std::string::npos;
    return n;
}
}  // namespace

TEST_F(PrefsFile, TwoWritersSavingAtOnceNeverMixTheirFiles) {
    // Each writer's temporary file is its own: with one shared name, the two writes interleave in
    // it and the rename puts a mix of both in place. Values of different lengths make a mix show.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const bool inChild = child == 0;
    // Made after the fork, so each process has a store of its own and they share nothing but the
    // folder.
    Prefs p;
    p.open(file);
    for (int i = 0; i < 300; ++i) {
        p.setString("writer", inChild ? std::string(3000, 'c') : "parent");
        p.setInt("round", i);
        // The result is not checked; the test judges the file that is left when both are done.
        p.save();
    }
    // Leaves without running the fixture's TearDown, which would delete the folder while the
    // parent still saves into it.
    if (inChild) ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    log::Capture cap;
    Prefs q;
    q.open(file);
    EXPECT_TRUE(cap.lines().empty()) << cap.lines()[0].text;
    // Each writer ends with round 299, so whichever of them saved last, the file must hold that
    // number.
    EXPECT_EQ(q.getInt("round"), 299);
    std::string w = q.getString("writer");
    EXPECT_TRUE(w == "parent" || w == std::string(3000, 'c'));
    EXPECT_EQ(countTemporaries(dir), 0);
}

TEST_F(PrefsFile, AFailedSaveLeavesNoTemporaryFileAndACrashedOneIsClearedAtTheNextStart) {
    Prefs p;
    p.open(file);
    p.setInt("TotalCash", 100);
    for (int step : {2, 3, 4}) {
        SCOPED_TRACE(step);
        // A good save first, so each failing step starts from a complete file.
        ASSERT_TRUE(p.save());
        p.failSaveAtStepForTest(step);
        EXPECT_FALSE(p.save());
        p.failSaveAtStepForTest(0);
        EXPECT_EQ(countTemporaries(dir), 0);
    }
    // A process killed mid-save leaves its temporary file; a dead process's one goes at the next
    // open, a running process's one stays.
    writeRaw(file + ".tmp-999999999-1", "{\"TotalCash\": 1");
    // The number after ".tmp-" is the writer's process id. This one is the test's own and so
    // surely running, while 999999999 is above the largest id Linux gives out.
    writeRaw(file + ".tmp-" + std::to_string(::getpid()) + "-77", "{}");
    Prefs q;
    q.open(file);
    // Also shows that the half-written temporary, with its 1, was not taken for the store.
    EXPECT_EQ(q.getInt("TotalCash"), 100);
    EXPECT_FALSE(fs::exists(file + ".tmp-999999999-1"));
    EXPECT_TRUE(fs::exists(file + ".tmp-" + std::to_string(::getpid()) + "-77"));
}

TEST_F(PrefsFile, ACurrentFileDamagedSinceLoadingNeverBecomesThePreviousVersion) {
    Prefs p;
    p.open(file);
    p.setInt("TotalCash", 100);
    ASSERT_TRUE(p.save());
    p.setInt("TotalCash", 200);
    ASSERT_TRUE(p.save());  // previous: 100
    writeRaw(file, "{\"TotalCash\": 2");  // damaged behind the game's back
    log::Capture cap;
    p.setInt("TotalCash", 300);
    // The save has to check the file on disk before moving it aside. Had it trusted the 200 it
    // wrote earlier, the torn text would have replaced the good 100.
    ASSERT_TRUE(p.save());
    EXPECT_TRUE(cap.contains("not kept as the previous version"));
    Prefs previous;
    previous.open(file + ".previous");
    EXPECT_EQ(previous.getInt("TotalCash"), 100) << "the good previous version stays";
    // And with the current file now lost, the store still falls back to a good version.
    fs::remove(file);
    Prefs q;
    q.open(file);
    // The 300 went with the deleted file, so the answer is the older 100 and not an empty store.
    EXPECT_EQ(q.getInt("TotalCash"), 100);
}
