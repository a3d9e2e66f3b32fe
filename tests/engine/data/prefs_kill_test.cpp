// The store survives being killed at any moment of a save: a child process saves generation after
// generation of a store whose every value depends on the generation, and is killed (SIGKILL) at a
// random moment; the file left behind must then read as one whole generation, the last one the
// child finished or the one it was writing, never an older one, a missing file or a mix.
//
// CI runs a short round; scripts/crash-harness runs a long one (SNIPER_SAVE_KILLS=1000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/data/prefs.h"
#include "engine/log/log.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
constexpr int kSlots = 40;

// Generation `gen` of the store: every value tells its generation, and the text's length changes
// with it, so a file made of two generations cannot read as either.
void fill(Prefs& p, int gen) {
    p.setInt("generation", gen);
    for (int j = 0; j < kSlots; ++j) p.setInt("slot" + std::to_string(j), gen * 1000 + j);
    p.setString("note", std::string(std::size_t(gen % 7 + 1) * 400, char('a' + gen % 26)));
    p.setFloat("ratio", float(gen) * 0.5f);
}

// The generation the store holds, or -1 when it is not one whole generation.
int wholeGeneration(const Prefs& p) {
    const int gen = p.getInt("generation", -1);
    if (gen < 0) return -1;
    Prefs want;
    fill(want, gen);
    return want.all() == p.all() ? gen : -1;
}

int killCount() {
    const char* n = std::getenv("SNIPER_SAVE_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 50;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(PrefsKill, AKillDuringASaveLeavesTheOldOrTheNewStateNeverALostOrMixedOne) {
    log::setEchoToStderr(false);
    // In memory where the system has it: a kill, unlike a power cut, does not depend on what the
    // disk has flushed, and the many saves stay quick.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / ("prefs_kill_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "prefs.json").string();

    // How long one save takes here, so the kills spread over whole saves rather than the gaps.
    double saveSeconds;
    {
        Prefs p;
        p.open(file);
        auto t0 = std::chrono::steady_clock::now();
        for (int g = 1; g <= 10; ++g) {
            fill(p, g);
            ASSERT_TRUE(p.save());
        }
        saveSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 10;
    }

    std::mt19937 rng(20261224);
    int committed = 10;  // the last generation a child reported finished
    int kills = 0, keptOld = 0, tookNew = 0, midSave = 0, lost = 0, mixed = 0;
    const int total = killCount();
    for (int round = 0; round < total; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Prefs p;
            p.open(file);
            int gen = p.getInt("generation");
            for (int n = 0; n < 100000; ++n) {
                fill(p, ++gen);
                if (!p.save()) ::_exit(3);
                if (::write(fds[1], &gen, sizeof gen) != sizeof gen) ::_exit(4);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        // Wait for the child's first finished save, then kill it somewhere in the next few.
        int gen = 0;
        ASSERT_EQ(::read(fds[0], &gen, sizeof gen), ssize_t(sizeof gen)) << "the saving child failed";
        committed = gen;
        std::uniform_real_distribution<double> wait(0, 3 * saveSeconds);
        std::this_thread::sleep_for(std::chrono::duration<double>(wait(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
        ++kills;
        while (::read(fds[0], &gen, sizeof gen) == ssize_t(sizeof gen)) committed = gen;
        ::close(fds[0]);

        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".tmp-") != std::string::npos) {
                ++midSave;
                break;
            }
        // The file itself, read strictly: one whole generation, the finished one or the next.
        Prefs onDisk;
        std::string error;
        int found = onDisk.fromJson(readFile(file), &error) ? wholeGeneration(onDisk) : -1;
        if (found < 0)
            ++mixed;
        else if (found == committed)
            ++keptOld;
        else if (found == committed + 1)
            ++tookNew;
        else
            ++lost;
        // And as the game opens it at the next start: quietly, the same state.
        log::Capture cap;
        Prefs reopened;
        reopened.open(file);
        EXPECT_TRUE(cap.lines().empty()) << cap.lines()[0].text;
        EXPECT_EQ(wholeGeneration(reopened), found);
        if (found > committed) committed = found;
    }
    std::printf("save kills: %d, old state kept %d, new state taken %d, killed mid-save %d, lost %d, mixed %d\n",
                kills, keptOld, tookNew, midSave, lost, mixed);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(midSave, 0) << "no kill landed inside a save: the harness is not testing anything";
    fs::remove_all(dir);
    log::setEchoToStderr(true);
}
