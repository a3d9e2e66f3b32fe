// The generated-art cache folder: a mesh, a texture and a sound made once are read back by the
// next run exactly as they were made, without running their recipes; an asset quick to make is
// not stored; a damaged or foreign file is never used but the asset made again and the file
// replaced; the content check's folder check removes exactly the bad files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/asset_cache.h"
#include "engine/data/assets.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Registers small recipes that count their runs, then tells from those counters whether an asset
// was made or read from a file. The first lookup in a test runs the recipe and may store its
// result; newRun() empties the in-memory cache, so the next lookup has to go to the folder. A
// counter that stays put means the file was used, one that grows means it was refused or not
// there. The counters are shared by the whole program, so the fixture zeroes them before each
// test.
int meshesMade = 0, texturesMade = 0, soundsMade = 0, quickMade = 0;

// Recipes slow enough to be worth a file (the cache keeps only those), each a small asset.
void slow() { std::this_thread::sleep_for(std::chrono::milliseconds(int(assets::cache::kWorthKeepingMs) + 2)); }
// Runs while the globals are initialised, before main, so the recipes are known by the time a test
// asks for them.
const bool registered = [] {
    assets::registerMesh("cache_test_mesh", [](const std::string&) {
        ++meshesMade;
        slow();
        auto m = std::make_shared<MeshData>();
        m->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        m->normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}};
        m->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}};
        m->indices = {0, 1, 2, 0, 2, 3};
        // The four corners span (0,0,0) to (1,1,1); sameMesh() compares these bounds too.
        m->computeBounds();
        m->occluders = {{{0.2f, 0.2f, 0.2f}, {{0.1f, 0, 0}, {0, 0.2f, 0}, {0, 0, 0.3f}}}};
        return m;
    });
    assets::registerTexture("cache_test_texture", [](const std::string&) {
        ++texturesMade;
        slow();
        auto t = std::make_shared<TextureData>();
        t->width = 3;
        t->height = 2;
        // 3 x 2 pixels of 4 bytes make 24, with values from 0 to 230, so none wraps in a byte.
        for (int i = 0; i < 24; ++i) t->rgba.push_back(std::uint8_t(i * 10));
        return t;
    });
    assets::registerSound("cache_test_sound", [](const std::string&) {
        ++soundsMade;
        slow();
        auto s = std::make_shared<SoundData>();
        s->sampleRate = 22050;
        s->group = SoundGroup::Music;
        // Goes from -9000 to 499 * 37 - 9000 = 9463: both signs are covered and nothing overflows
        // 16 bits.
        for (int i = 0; i < 500; ++i) s->samples.push_back(std::int16_t(i * 37 - 9000));
        return s;
    });
    assets::registerSound("cache_test_quick", [](const std::string&) {
        ++quickMade;
        auto s = std::make_shared<SoundData>();
        s->samples = {1, 2, 3};
        return s;
    });
    return true;
}();

// Sorted because a folder is listed in no set order. With the error code, a folder that does not
// exist gives an empty list instead of an exception.
std::vector<fs::path> files(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}
std::vector<char> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// The temporary stream closes at the end of the statement, so the whole file is there before the
// cache looks at it. Empty input leaves a file of no bytes.
void writeBytes(const fs::path& p, const std::vector<char>& b) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(b.data(), std::streamsize(b.size()));
}

// Compares floats with == on purpose: a stored mesh must come back exactly. The uvs are compared
// by count alone, and an occluder by its centre and third axis.
bool sameMesh(const MeshData& a, const MeshData& b) {
    auto eq3 = [](Vec3 x, Vec3 y) { return x.x == y.x && x.y == y.y && x.z == y.z; };
    if (a.positions.size() != b.positions.size() || a.normals.size() != b.normals.size() || a.colors != b.colors ||
        a.indices != b.indices || a.uvs.size() != b.uvs.size() || !eq3(a.boundsMin, b.boundsMin) || !eq3(a.boundsMax, b.boundsMax))
        return false;
    // Also indexes the normals, so both meshes need at least one normal per position.
    for (std::size_t i = 0; i < a.positions.size(); ++i)
        if (!eq3(a.positions[i], b.positions[i]) || !eq3(a.normals[i], b.normals[i])) return false;
    if (a.occluders.size() != b.occluders.size()) return false;
    for (std::size_t i = 0; i < a.occluders.size(); ++i)
        if (!eq3(a.occluders[i].centre, b.occluders[i].centre) || !eq3(a.occluders[i].axes[2], b.occluders[i].axes[2])) return false;
    return true;
}

class ArtCache : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("sniper-art-test-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        assets::cache::setFolder(dir.string());
        assets::clearCache();
        meshesMade = texturesMade = soundsMade = quickMade = 0;
    }
    void TearDown() override {
        // The cache is pointed away from the folder before the folder is deleted.
        assets::cache::setFolder("");
        assets::clearCache();
        fs::remove_all(dir);
    }
    /// A new run: nothing made yet in this process.
    void newRun() { assets::clearCache(); }
};

}  // namespace

TEST_F(ArtCache, MadeOnceThenReadBackAsMadeAndQuickAssetsAreNotStored) {
    ASSERT_TRUE(assets::cache::enabled()) << "the test program has no build id";
    const MeshRef m1 = assets::mesh("cache_test_mesh");
    const TextureRef t1 = assets::texture("cache_test_texture");
    const SoundRef s1 = assets::sound("cache_test_sound");
    ASSERT_TRUE(assets::sound("cache_test_quick"));
    EXPECT_EQ(files(dir).size(), 3u) << "the quick sound is not stored";

    // m1, t1 and s1 still hold the first run's assets after this, so the ones read back can be
    // compared with them.
    newRun();
    const MeshRef m2 = assets::mesh("cache_test_mesh");
    const TextureRef t2 = assets::texture("cache_test_texture");
    const SoundRef s2 = assets::sound("cache_test_sound");
    ASSERT_TRUE(assets::sound("cache_test_quick"));
    EXPECT_EQ(meshesMade + texturesMade + soundsMade, 3) << "the next run reads them instead of making them";
    EXPECT_EQ(quickMade, 2);
    ASSERT_TRUE(m2 && t2 && s2);
    EXPECT_TRUE(sameMesh(*m1, *m2));
    EXPECT_EQ(t2->width, 3);
    EXPECT_EQ(t2->height, 2);
    EXPECT_EQ(t2->rgba, t1->rgba);
    EXPECT_EQ(s2->sampleRate, 22050);
    EXPECT_EQ(s2->group, SoundGroup::Music);
    EXPECT_EQ(s2->samples, s1->samples);

    // The sound's file is still in the folder, so soundsMade going from 1 to 2 shows that it was
    // not consulted.
    assets::cache::setFolder("");
    newRun();
    assets::sound("cache_test_sound");
    EXPECT_EQ(soundsMade, 2) << "without a folder nothing is read";
}

TEST_F(ArtCache, ADamagedFileIsMadeAgainAndReplacedAndTheCheckRemovesOnlyBadFiles) {
    assets::mesh("cache_test_mesh");
    assets::sound("cache_test_sound");
    ASSERT_EQ(files(dir).size(), 2u);
    fs::path meshFile, soundFile;
    // rfind with position 0 is a prefix test. The conditional picks which variable to assign, and
    // with exactly two files the one that is not the mesh's must be the sound's.
    for (const fs::path& p : files(dir)) (p.filename().string().rfind("mesh-", 0) == 0 ? meshFile : soundFile) = p;
    const std::vector<char> original = bytesOf(meshFile);
    ASSERT_GT(original.size(), 100u);

    // An index past the vertices, with the checksum made good again: the data itself must hold up.
    auto pastTheVertices = [](std::vector<char>& b) {
        std::vector<unsigned char> data(b.begin() + 40, b.end());
        // The name (4 + 15 bytes), four arrays of 4 Vec3 or Colors, then the indices' count and the first index.
        const std::size_t firstIndex = 4 + 15 + (4 + 48) + (4 + 48) + (4 + 64) + 4 + 4;
        // The offset adds up to 199, and the index there was 0. With 4 vertices the valid indices
        // are 0 to 3, so 9 is out of range.
        data[firstIndex] = 9;
        const std::uint64_t h = assets::cache::checksum(data);
        // The checksum sits in the last 8 bytes of the 40-byte header and covers the data after
        // it. Without this step the file would be refused for its checksum and the index never
        // looked at.
        std::memcpy(b.data() + 32, &h, 8);
        std::copy(data.begin(), data.end(), b.begin() + 40);
    };
    struct Damage {
        const char* what;
        std::function<void(std::vector<char>&)> apply;
    };
    // The header offsets these edits rely on: magic at 0, version at 8, kind at 12, key at 16, the
    // size's last byte at 31, checksum at 32, data from 40. A change of the file format has to be
    // followed here.
    const Damage damages[] = {
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"header only", [](std::vector<char>& b) { b.resize(40); }},
        {"a byte of the data changed", [](std::vector<char>& b) { b[b.size() - 7] ^= 0x5a; }},
        {"bytes added at the end", [](std::vector<char>& b) { b.insert(b.end(), 16, '\0'); }},
        {"not our magic", [](std::vector<char>& b) { b[0] = 'X'; }},
        {"another format version", [](std::vector<char>& b) { b[8] = 99; }},
        {"another kind", [](std::vector<char>& b) { b[12] = 3; }},
        {"another key in the header", [](std::vector<char>& b) { b[16] ^= 1; }},
        {"a huge size in the header", [](std::vector<char>& b) { b[31] = char(0x7f); }},
        {"an index past the vertices", pastTheVertices},
    };
    for (const Damage& d : damages) {
        // Each round damages a fresh copy, so one kind of damage cannot hide behind another.
        std::vector<char> bytes = original;
        d.apply(bytes);
        writeBytes(meshFile, bytes);
        newRun();
        meshesMade = 0;
        const MeshRef m = assets::mesh("cache_test_mesh");
        EXPECT_EQ(meshesMade, 1) << d.what << ": the file is not trusted";
        ASSERT_TRUE(m) << d.what;
        EXPECT_EQ(m->indices.size(), 6u) << d.what;
        // Comparing whole files also requires that storing the same asset twice gives the same
        // bytes, so nothing that varies between saves, such as a time, may go into the format.
        EXPECT_EQ(bytesOf(meshFile), original) << d.what << ": the file is replaced by a good one";
    }

    // A file under another asset's name: the sound's file copied to where the mesh's would be.
    writeBytes(meshFile, bytesOf(soundFile));
    newRun();
    meshesMade = 0;
    EXPECT_TRUE(assets::mesh("cache_test_mesh"));
    EXPECT_EQ(meshesMade, 1) << "another asset's file is not taken for this one";

    // The folder check: the good files stay, each bad one goes (so its asset is made anew).
    std::vector<char> cut = original;
    cut.resize(cut.size() - 1);
    writeBytes(dir / "mesh-00000000000000aa.bin", cut);
    // The contents are intact; what gives this file away is that its name does not match the key
    // inside.
    writeBytes(dir / "mesh-00000000000000bb.bin", original);  // an asset filed under another key
    writeBytes(dir / (meshFile.filename().string() + ".tmp123"), original);
    writeBytes(dir / "notes.txt", {'h', 'i'});
    assets::cache::CheckReport report = assets::cache::checkFolder(dir.string());
    // The mesh's file counts as good because the lookup above wrote it anew over the sound's
    // bytes. The text file is neither counted as good nor removed.
    EXPECT_EQ(report.good, 2);
    EXPECT_EQ(report.removed.size(), 3u);
    std::vector<std::string> left;
    for (auto& p : files(dir)) left.push_back(p.filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{meshFile.filename().string(), "notes.txt", soundFile.filename().string()}));
}
