// The walkable-mesh cache folder: a mesh built once is read back by the next run; a changed
// scene gets its own mesh; a damaged file is never used but built again and replaced; the
// content check's folder check removes exactly the damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The defaults matter: when the mesh cannot be rebuilt, yardRun returns them unchanged, so a
// failed run shows 0 builds and no path and cannot pass for a built mesh.
struct YardRun {
    int builds = 0, storedHits = 0;
    bool pathAround = false;
};

/// One run of a small yard (ground and a wall, or a longer wall): the mesh made or read, and
/// whether a path goes around the wall.
YardRun yardRun(float wallLength = 12) {
    // The world dies on return, so each call stands for a new run of the program, with counters of
    // its own.
    World world;
    auto box = [&](const char* name, Vec3 at, Vec3 size, bool walkable) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        o->add<BoxCollider>()->size = size;
        if (walkable) o->add<NavWalkable>();
    };
    // The ground's top lies at y = 0 (-0.5 plus half its height of 1) and the wall stands on it. A
    // wall of 12 covers z from -6 to 6 and leaves 9 units free at each end; one of 20 still leaves
    // 5.
    box("Ground", {0, -0.5f, 0}, {30, 1, 30}, true);
    box("Wall", {0, 1.5f, 0}, {1, 3, wallLength}, false);
    YardRun r;
    if (!nav::rebuild()) return r;
    std::vector<Vec3> corners;
    // The ends lie on either side of the wall. A straight path has just its two end corners, so a
    // third one shows a bend around the wall.
    r.pathAround = nav::findPath({-8, 0, 0}, {8, 0, 0}, corners) && corners.size() >= 3;
    r.builds = world.system<NavSystem>()->builds();
    r.storedHits = world.system<NavSystem>()->storedHits();
    return r;
}

std::vector<fs::path> meshFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    // With an error code, a folder that does not exist gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
    return out;
}

std::vector<char> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the next run reads it.
void writeBytes(const fs::path& p, const std::vector<char>& b) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(b.data(), std::streamsize(b.size()));
}

class MeshCache : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("sniper-navmesh-test-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        nav::cache::setFolder(dir.string());
    }
    void TearDown() override {
        // The folder setting outlives the fixture, so it is cleared for the tests that follow.
        nav::cache::setFolder("");
        fs::remove_all(dir);
    }
};

}  // namespace

TEST_F(MeshCache, BuiltOnceThenReadBackAndAChangedSceneGetsItsOwnMesh) {
    YardRun first = yardRun();
    EXPECT_EQ(first.builds, 1);
    EXPECT_TRUE(first.pathAround);
    ASSERT_EQ(meshFiles(dir).size(), 1u);

    YardRun second = yardRun();
    EXPECT_EQ(second.builds, 0) << "the next run reads the mesh instead of building it";
    EXPECT_EQ(second.storedHits, 1);
    EXPECT_TRUE(second.pathAround);

    YardRun changed = yardRun(20);
    EXPECT_EQ(changed.builds, 1) << "other geometry never meets the old mesh";
    EXPECT_EQ(meshFiles(dir).size(), 2u);

    // The file of the 12-unit yard is still on disk here, so a build can only mean that it was not
    // consulted.
    nav::cache::setFolder("");
    EXPECT_EQ(yardRun().builds, 1) << "without a folder nothing is read";
}

TEST_F(MeshCache, ADamagedFileIsBuiltAgainAndReplacedAndTheCheckRemovesOnlyDamagedFiles) {
    ASSERT_EQ(yardRun().builds, 1);
    const fs::path good = meshFiles(dir).at(0);
    const std::vector<char> original = bytesOf(good);
    // The damages below index bytes up to 31 and cut to 40, so a shorter file would break them or
    // be lengthened instead.
    ASSERT_GT(original.size(), 100u);

    struct Damage {
        const char* what;
        std::function<void(std::vector<char>&)> apply;
    };
    const Damage damages[] = {
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"header only", [](std::vector<char>& b) { b.resize(40); }},
        {"a byte of the mesh changed", [](std::vector<char>& b) { b[b.size() - 7] ^= 0x5a; }},
        {"bytes added at the end", [](std::vector<char>& b) { b.insert(b.end(), 16, '\0'); }},
        {"not our magic", [](std::vector<char>& b) { b[0] = 'X'; }},
        {"another format version", [](std::vector<char>& b) { b[8] = 99; }},
        {"another key in the header", [](std::vector<char>& b) { b[16] ^= 1; }},
        {"a huge size in the header", [](std::vector<char>& b) { b[31] = char(0x7f); }},
    };
    for (const Damage& d : damages) {
        // Each damage starts from the intact bytes, so the cases do not add up.
        std::vector<char> bytes = original;
        d.apply(bytes);
        writeBytes(good, bytes);
        YardRun r = yardRun();
        EXPECT_EQ(r.builds, 1) << d.what << ": the file is not trusted";
        EXPECT_TRUE(r.pathAround) << d.what;
        // Comparing whole files also requires that building the same yard twice gives identical
        // bytes.
        EXPECT_EQ(bytesOf(good), original) << d.what << ": the file is replaced by a good one";
    }

    // The folder check: the good file stays, each damaged one goes (so its scene builds anew).
    std::vector<char> cut = original;
    cut.resize(cut.size() - 1);
    writeBytes(dir / "navmesh-00000000000000aa.bin", cut);
    writeBytes(dir / "navmesh-00000000000000bb.bin", original);  // a mesh filed under another key
    // The content is intact, so only the name can make this one go.
    writeBytes(dir / (good.filename().string() + ".tmp123"), original);
    writeBytes(dir / "notes.txt", {'h', 'i'});
    nav::cache::CheckReport report = nav::cache::checkFolder(dir.string());
    EXPECT_EQ(report.good, 1);
    // The three are the cut file, the misfiled one and the temporary one; notes.txt counts as
    // neither good nor removed.
    EXPECT_EQ(report.removed.size(), 3u);
    std::vector<std::string> left;
    for (auto& p : meshFiles(dir)) left.push_back(p.filename().string());
    // Directory order is unspecified, so the names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{good.filename().string(), "notes.txt"}));
}
