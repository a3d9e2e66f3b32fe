/*
 * Stores built mesh data as one checked file per key and hands it back only if every check passes.
 * write fills a header, stores it with the data and then prunes the folder; read finds the file by
 * its key's name and deletes it when readFile rejects it. checkFolder puts the same checks to a
 * whole folder and also tries each mesh in Detour. The folder path is the shared state, and while
 * it is empty read and write do nothing.
 */
#include "engine/nav/nav_cache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/world.h"
#include "engine/data/cache_file.h"
#include "engine/log/log.h"

namespace eng::nav::cache {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'S', 'N', 'V', 'M', 'E', 'S', 'H', '\n'};
constexpr std::uint32_t kFormat = 1;
constexpr std::size_t kKeep = 64;
constexpr std::uint64_t kMaxData = 256ull << 20;  // far above any scene's mesh; guards the read

// The fields add up to 8 + 4 + 4 + 8 + 8 + 8 = 40 bytes with no padding. The bytes are written in
// the machine's own order, so a change to the layout needs a new kFormat.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t detourVersion;
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t checksum;
};
static_assert(sizeof(Header) == 40, "the header is written as it lies in memory");

std::string& folderRef() {
    static std::string f;
    return f;
}
// Exists for its initialiser, which registers a reset that empties the folder and so turns the
// cache off again.
const bool resetRegistered = registerStaticReset([] { folderRef().clear(); });

// The exact inverse of fileName: 28 characters with lower-case hex digits only. Upper-case digits
// are refused because fileName never produces them. On failure the key may hold a partial value.
bool parseKey(const std::string& name, std::uint64_t& key) {
    // navmesh-<16 hex digits>.bin
    if (name.size() != 8 + 16 + 4 || name.compare(0, 8, "navmesh-") != 0 || name.compare(24, 4, ".bin") != 0)
        return false;
    key = 0;
    for (int i = 8; i < 24; ++i) {
        const char c = name[std::size_t(i)];
        int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (v < 0) return false;
        // Each digit shifts the earlier ones up four bits: "1f" at the end gives 1, then 1 * 16 +
        // 15 = 31. Sixteen digits fill the 64 bits exactly.
        key = (key << 4) | std::uint64_t(v);
    }
    return true;
}

/// Reads and checks one file against `key`; on failure `why` says what is wrong.
bool readFile(const fs::path& path, std::uint64_t key, std::vector<unsigned char>& data, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return false;
    }
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) {
        why = "is shorter than its header";
        return false;
    }
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
        why = "is not a walkable-mesh file";
        return false;
    }
    if (h.format != kFormat || h.detourVersion != std::uint32_t(DT_NAVMESH_VERSION)) {
        why = "was written by another version of the game";
        return false;
    }
    // Catches a file renamed to another key, whose contents would otherwise pass every other
    // check.
    if (h.key != key) {
        why = "holds the mesh of another key";
        return false;
    }
    // Must come before the resize, or a damaged size field could ask for a huge allocation.
    if (h.size == 0 || h.size > kMaxData) {
        why = "gives an impossible size";
        return false;
    }
    data.resize(std::size_t(h.size));
    // The peek refuses trailing bytes, so a file that is too long fails just like one cut short.
    if (!in.read(reinterpret_cast<char*>(data.data()), std::streamsize(h.size)) || in.peek() != EOF) {
        why = "is not as long as its header says";
        return false;
    }
    if (mix(kSeed, data.data(), data.size()) != h.checksum) {
        why = "fails its checksum";
        return false;
    }
    return true;
}

/// Whether Detour takes the data as a mesh (it reads the tile header and lays out the tile).
bool detourTakes(const std::vector<unsigned char>& bytes) {
    // A copy in Detour's own allocator is needed because the mesh frees the tile data itself.
    auto* data = static_cast<unsigned char*>(dtAlloc(int(bytes.size()), DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, bytes.data(), bytes.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    const bool ok = mesh && dtStatusSucceed(mesh->init(data, int(bytes.size()), DT_TILE_FREE_DATA));
    // With DT_TILE_FREE_DATA a successful init passes the buffer to the mesh; after a failure it
    // is still ours to free.
    if (!ok) dtFree(data);
    dtFreeNavMesh(mesh);
    return ok;
}

}  // namespace

void setFolder(const std::string& f) { folderRef() = f; }
const std::string& folder() { return folderRef(); }

std::string fileName(std::uint64_t key) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return buf;
}

bool read(std::uint64_t key, std::vector<unsigned char>& data) {
    if (folder().empty()) return false;
    const fs::path path = fs::path(folder()) / fileName(key);
    std::error_code ec;
    // A missing file is the ordinary case of a mesh not built yet, so it is not logged.
    if (!fs::exists(path, ec)) return false;
    std::string why;
    if (readFile(path, key, data, why)) return true;
    log::warning("walkable mesh cache: " + path.string() + " " + why + "; building the mesh again");
    fs::remove(path, ec);
    // Drops whatever a failed check left behind, so the caller gets no half-valid mesh.
    data.clear();
    return false;
}

void write(std::uint64_t key, const std::vector<unsigned char>& data) {
    if (folder().empty() || data.empty()) return;
    const fs::path dir(folder());
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path path = dir / fileName(key);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.detourVersion = std::uint32_t(DT_NAVMESH_VERSION);
    h.key = key;
    h.size = data.size();
    // Covers the mesh data only; the header fields are compared one by one on reading.
    h.checksum = mix(kSeed, data.data(), data.size());
    // Pruning runs only after a successful store, and its filter accepts only names that parseKey
    // understands, leaving other files out.
    if (cache_file::store(path, &h, sizeof h, data, "walkable mesh cache", "the mesh will be built again next time"))
        cache_file::keepNewest(dir, kKeep, [](const fs::path& p) {
            std::uint64_t key;
            return parseKey(p.filename().string(), key);
        });
}

CheckReport checkFolder(const std::string& f) {
    return cache_file::checkFolder(f, [](const fs::path& p, std::string& why) {
        const std::string name = p.filename().string();
        std::uint64_t key;
        std::vector<unsigned char> data;
        // Tested before parseKey, which would reject the longer name and pass the leftover off as
        // a foreign file.
        if (name.find(".tmp") != std::string::npos && name.compare(0, 8, "navmesh-") == 0)
            why = "was left half-written";
        else if (!parseKey(name, key))
            return false;  // not ours
        else if (readFile(p, key, data, why) && !detourTakes(data))
            why = "is not a mesh Detour accepts";
        return true;
    });
}

}  // namespace eng::nav::cache
