/*
 * Turns meshes, textures and sounds into binary files and back, under keys that cover the running
 * program's build id. A write puts the asset's name and encoded fields into a Writer, sets a
 * Header in front and hands both to cache_file. A read goes the other way: readFile checks header
 * and checksum, nameOf takes out the stored name, and decode rebuilds the asset and checks its
 * counts. checkFolder runs those steps over a folder, taking the name from the file itself. The
 * folder path is shared state, and reads and writes do nothing until setFolder has given one.
 */
#include "engine/data/asset_cache.h"

#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include "engine/core/world.h"
#include "engine/data/cache_file.h"
#include "engine/log/log.h"

namespace eng::assets::cache {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'S', 'N', 'A', 'R', 'T', '\n', 0, 0};
// Raise this when encode changes its layout. It is part of the key, so files of the earlier format
// are no longer looked up.
constexpr std::uint32_t kFormat = 2;  // 2: meshes carry their occluder boxes
constexpr std::size_t kKeep = 256;
constexpr std::uint64_t kMaxData = 512ull << 20;  // far above any asset; guards the read
// These numbers go into the header and the key and also index kPrefix, so both lists must keep the
// same order. Zero is no kind, hence the empty first prefix.
enum Kind : std::uint32_t { kMesh = 1, kTexture = 2, kSound = 3 };
const char* const kPrefix[] = {"", "mesh-", "texture-", "sound-"};

// The fields add up to 8 + 4 + 4 + 8 + 8 + 8 = 40 bytes without padding. Numbers keep the
// machine's own byte order.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t kind;
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t checksum;
};
static_assert(sizeof(Header) == 40, "the header is written as it lies in memory");
static_assert(sizeof(Vec3) == 12 && sizeof(Vec2) == 8 && sizeof(Color) == 16, "arrays are written as they lie");
static_assert(std::is_trivially_copyable_v<Vec3> && std::is_trivially_copyable_v<Color>);
static_assert(sizeof(MeshData::OccluderBox) == 48 && std::is_trivially_copyable_v<MeshData::OccluderBox>);

// Continues the running hash h, so chained calls hash their inputs as one string of bytes. With n
// at 0 it returns h unchanged.
std::uint64_t fnv(std::uint64_t h, const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

/// The program's build id, as the linker wrote it; empty without one.
std::vector<unsigned char> programBuildId() {
    std::vector<unsigned char> id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) -> int {
            // The C callback can capture nothing, so the result travels through the void pointer.
            auto& id = *static_cast<std::vector<unsigned char>*>(out);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const auto& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_NOTE) continue;
                // p_vaddr is relative to where the program was loaded, so dlpi_addr must be added
                // to reach the mapped bytes.
                const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
                std::size_t at = 0;
                while (at + sizeof(ElfW(Nhdr)) <= ph.p_memsz) {
                    ElfW(Nhdr) n;
                    std::memcpy(&n, p + at, sizeof n);
                    // Name and descriptor are each padded to 4 bytes. For a 12-byte note header at
                    // 0, a 4-byte name and a 20-byte id, name is 12, desc is 16 and next is 36.
                    const std::size_t name = at + sizeof n, desc = name + ((n.n_namesz + 3) & ~3u);
                    const std::size_t next = desc + ((n.n_descsz + 3) & ~3u);
                    // A note that claims to run past its segment ends the walk there, before its
                    // name or id is touched.
                    if (next > ph.p_memsz) break;
                    if (n.n_type == NT_GNU_BUILD_ID && n.n_namesz == 4 && std::memcmp(p + name, "GNU", 4) == 0) {
                        id.assign(p + desc, p + desc + n.n_descsz);
                        return 1;
                    }
                    at = next;
                }
            }
            return 1;  // the first entry is the program itself; libraries do not count
        },
        &id);
    return id;
}

const std::vector<unsigned char>& buildId() {
    static const std::vector<unsigned char> id = programBuildId();
    return id;
}

std::string& folderRef() {
    // A function-local static exists from the first call, whatever order the program's other
    // statics are initialised in.
    static std::string f;
    return f;
}
// An empty folder makes enabled() false, so this reset switches the cache off until setFolder is
// called again.
const bool resetRegistered = registerStaticReset([] { folderRef().clear(); });

std::uint64_t keyOf(Kind kind, const std::string& name) {
    // Changing the parts or their order moves assets to new keys, and files already on disk are no
    // longer found.
    std::uint64_t h = fnv(1469598103934665603ull, kMagic, sizeof kMagic);
    h = fnv(h, &kFormat, sizeof kFormat);
    h = fnv(h, &kind, sizeof kind);
    h = fnv(h, buildId().data(), buildId().size());
    return fnv(h, name.data(), name.size());
}

std::string fileName(Kind kind, std::uint64_t key) {
    char buf[48];
    // Padded to 16 hex digits: a mesh with key 0xab becomes mesh-00000000000000ab.bin. The longest
    // result, a texture's, has 28 characters and fits buf.
    std::snprintf(buf, sizeof buf, "%s%016llx.bin", kPrefix[kind], static_cast<unsigned long long>(key));
    return buf;
}

// ---- the data ---------------------------------------------------------------------------------------

struct Writer {
    std::vector<unsigned char> d;
    void raw(const void* p, std::size_t n) { d.insert(d.end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + n); }
    template <class T>
    void put(T v) { raw(&v, sizeof v); }
    template <class T>
    void array(const std::vector<T>& v) {
        // The 32-bit count goes first because Reader::array needs it to know how many elements
        // follow.
        put(std::uint32_t(v.size()));
        raw(v.data(), v.size() * sizeof(T));
    }
};

struct Reader {
    // Borrowed, not copied: the bytes must outlive the reader.
    const std::vector<unsigned char>& d;
    std::size_t at = 0;
    // Once false it stays false and later reads do nothing, so decode can make a run of reads and
    // test once at the end.
    bool ok = true;
    bool raw(void* p, std::size_t n) {
        // at never passes d.size(), so the subtraction cannot wrap, while a sum of at and n could.
        if (!ok || n > d.size() - at) return ok = false;
        std::memcpy(p, d.data() + at, n);
        at += n;
        return true;
    }
    template <class T>
    T get() {
        // A failed read returns this default value, so the result means something only while ok is
        // true.
        T v{};
        raw(&v, sizeof v);
        return v;
    }
    template <class T>
    void array(std::vector<T>& v) {
        const auto n = get<std::uint32_t>();
        // The count is held against the bytes left before resize, so a damaged one cannot ask for
        // a huge allocation. 1000 Vec3 need 12000 bytes and are refused if 100 remain.
        if (!ok || std::uint64_t(n) * sizeof(T) > d.size() - at) {
            ok = false;
            return;
        }
        v.resize(n);
        raw(v.data(), std::size_t(n) * sizeof(T));
    }
    bool done() const { return ok && at == d.size(); }
};

// The order of fields is the format: nothing in the bytes marks where one field ends, so decode
// must read them in this same order.
void encode(Writer& w, const MeshData& m) {
    w.array(m.positions);
    w.array(m.normals);
    w.array(m.colors);
    w.array(m.uvs);
    w.array(m.indices);
    w.put(m.boundsMin);
    w.put(m.boundsMax);
    w.array(m.occluders);
}
void encode(Writer& w, const TextureData& t) {
    w.put(std::int32_t(t.width));
    w.put(std::int32_t(t.height));
    w.array(t.rgba);
}
void encode(Writer& w, const SoundData& s) {
    w.put(std::int32_t(s.sampleRate));
    // Stored as 1 for music and 0 otherwise, which keeps the file independent of the enum's
    // numbering.
    w.put(std::int32_t(s.group == SoundGroup::Music));
    w.array(s.samples);
}

/// Decodes and checks that the data makes an asset the game can use; `why` says what is wrong.
bool decode(Reader& r, MeshData& m, std::string& why) {
    r.array(m.positions);
    r.array(m.normals);
    r.array(m.colors);
    r.array(m.uvs);
    r.array(m.indices);
    m.boundsMin = r.get<Vec3>();
    m.boundsMax = r.get<Vec3>();
    r.array(m.occluders);
    // This test must come before the others: after a failed read the remaining fields may hold
    // defaults that would pass them.
    if (!r.done()) return why = "holds a mesh of the wrong length", false;
    const std::size_t n = m.positions.size();
    // Normals, colours and texture coordinates are optional, but when present there is one for
    // each position. With 4 positions, 0 or 4 normals pass and 3 do not.
    auto fits = [n](std::size_t k) { return k == 0 || k == n; };
    if (!fits(m.normals.size()) || !fits(m.colors.size()) || !fits(m.uvs.size()) || m.indices.size() % 3)
        return why = "holds a mesh whose counts disagree", false;
    for (std::uint32_t i : m.indices)
        if (i >= n) return why = "holds a mesh with an index past its vertices", false;
    return true;
}
bool decode(Reader& r, TextureData& t, std::string& why) {
    t.width = r.get<std::int32_t>();
    t.height = r.get<std::int32_t>();
    r.array(t.rgba);
    if (!r.done()) return why = "holds a texture of the wrong length", false;
    // Limiting the sides first keeps the product small, at most 16384 x 16384 x 4 = 2^30. A 2 by 3
    // texture needs exactly 24 bytes.
    if (t.width <= 0 || t.height <= 0 || t.width > 16384 || t.height > 16384 ||
        t.rgba.size() != std::size_t(t.width) * std::size_t(t.height) * 4)
        return why = "holds a texture whose size disagrees with its pixels", false;
    return true;
}
bool decode(Reader& r, SoundData& s, std::string& why) {
    s.sampleRate = r.get<std::int32_t>();
    const auto music = r.get<std::int32_t>();
    r.array(s.samples);
    if (!r.done()) return why = "holds a sound of the wrong length", false;
    if (s.sampleRate < 8000 || s.sampleRate > 192000 || (music != 0 && music != 1))
        return why = "holds a sound with an impossible rate or group", false;
    s.group = music ? SoundGroup::Music : SoundGroup::Effects;
    return true;
}

// ---- the files --------------------------------------------------------------------------------------

/// Reads and checks one file; on success `name` is the asset's name and `data` the rest.
bool readFile(const fs::path& path, Header& h, std::vector<unsigned char>& data, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return why = "cannot be read", false;
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return why = "is shorter than its header", false;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return why = "is not a generated-art file", false;
    if (h.format != kFormat) return why = "was written by another version of the game", false;
    if (h.kind < kMesh || h.kind > kSound) return why = "holds an unknown kind of asset", false;
    // The data starts with a 4-byte name length, so it cannot be empty. Both limits must be tested
    // before resize uses the number.
    if (h.size == 0 || h.size > kMaxData) return why = "gives an impossible size", false;
    data.resize(std::size_t(h.size));
    // Extra bytes are refused as well as missing ones: peek gives EOF only when nothing follows
    // the data.
    if (!in.read(reinterpret_cast<char*>(data.data()), std::streamsize(h.size)) || in.peek() != EOF)
        return why = "is not as long as its header says", false;
    if (checksum(data) != h.checksum) return why = "fails its checksum", false;
    return true;
}

/// The name at the start of the data, and the reader past it.
bool nameOf(Reader& r, std::string& name) {
    const auto n = r.get<std::uint32_t>();
    // The length must fit in what remains before assign touches the bytes. On success r.at is left
    // at the asset's first field, where decode starts.
    if (!r.ok || n > 4096 || n > r.d.size() - r.at) return r.ok = false;
    name.assign(reinterpret_cast<const char*>(r.d.data() + r.at), n);
    r.at += n;
    return true;
}

template <class T>
bool readAsset(Kind kind, const std::string& name, T& out) {
    // A cache that is off, or a file that is not there, is a plain miss: false, no warning, and
    // out untouched.
    if (!enabled()) return false;
    const std::uint64_t key = keyOf(kind, name);
    const fs::path path = fs::path(folder()) / fileName(kind, key);
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    Header h{};
    std::vector<unsigned char> data;
    std::string why, stored;
    if (readFile(path, h, data, why)) {
        Reader r{data};
        // The stored name tells apart two names whose hashes happen to give the same key.
        if (h.kind != kind || h.key != key || !nameOf(r, stored) || stored != name) why = "holds another asset";
        else if (decode(r, out, why)) return true;
    }
    log::warning("generated-art cache: " + path.string() + " " + why + "; making \"" + name + "\" again");
    fs::remove(path, ec);
    // decode may have filled out partway before failing, so the caller gets a default asset
    // instead of a mixture.
    out = T{};
    return false;
}

template <class T>
void writeAsset(Kind kind, const std::string& name, const T& in) {
    if (!enabled()) return;
    Writer w;
    // nameOf expects this layout: a 32-bit length, then the bytes with no terminator.
    w.put(std::uint32_t(name.size()));
    w.raw(name.data(), name.size());
    encode(w, in);
    const std::uint64_t key = keyOf(kind, name);
    const fs::path dir(folder());
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path path = dir / fileName(kind, key);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.kind = kind;
    h.key = key;
    h.size = w.d.size();
    h.checksum = checksum(w.d);
    // Old files are trimmed only after a successful store. A temporary ending in .bin.tmp42 has
    // the extension .tmp42, so it is neither counted nor removed.
    if (cache_file::store(path, &h, sizeof h, w.d, "generated-art cache", "\"" + name + "\" will be made again next time"))
        cache_file::keepNewest(dir, kKeep, [](const fs::path& p) { return p.extension() == ".bin"; });
}

}  // namespace

void setFolder(const std::string& f) { folderRef() = f; }
const std::string& folder() { return folderRef(); }
// Without a build id, keys could not tell one build's art from another's.
bool enabled() { return !folder().empty() && !buildId().empty(); }

bool read(const std::string& name, MeshData& out) { return readAsset(kMesh, name, out); }
bool read(const std::string& name, TextureData& out) { return readAsset(kTexture, name, out); }
bool read(const std::string& name, SoundData& out) { return readAsset(kSound, name, out); }
void write(const std::string& name, const MeshData& in) { writeAsset(kMesh, name, in); }
void write(const std::string& name, const TextureData& in) { writeAsset(kTexture, name, in); }
void write(const std::string& name, const SoundData& in) { writeAsset(kSound, name, in); }

CheckReport checkFolder(const std::string& f) {
    return cache_file::checkFolder(f, [](const fs::path& p, std::string& why) {
        const std::string file = p.filename().string();
        const bool ours = file.rfind("mesh-", 0) == 0 || file.rfind("texture-", 0) == 0 || file.rfind("sound-", 0) == 0;
        if (!ours) return false;
        // Temporaries carry the final name plus a suffix, so they pass the prefix test and
        // leftovers are caught here.
        if (file.find(".tmp") != std::string::npos) {
            why = "was left half-written";
            return true;
        }
        Header h{};
        std::vector<unsigned char> data;
        std::string name;
        // True claims the file for this cache, and the filled why then gets it removed.
        if (!readFile(p, h, data, why)) return true;
        Reader r{data};
        const Kind kind = Kind(h.kind);
        // The key is tested twice: against the file's name, then against one computed from the
        // stored name and this program's build id. The order matters, since keyOf needs the name
        // that nameOf reads.
        if (!nameOf(r, name) || file != fileName(kind, h.key)) why = "is not named after its key";
        else if (buildId().empty() || h.key != keyOf(kind, name)) why = "was made by another build of the game";
        else if (kind == kMesh) {
            MeshData m;
            decode(r, m, why);
        } else if (kind == kTexture) {
            TextureData t;
            decode(r, t, why);
        } else {
            SoundData s;
            decode(r, s, why);
        }
        return true;
    });
}

// Over 8-byte words (a megabyte in well under a millisecond), then the tail.
std::uint64_t checksum(const std::vector<unsigned char>& d) {
    std::uint64_t h = 1469598103934665603ull;
    std::size_t i = 0;
    for (; i + 8 <= d.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, d.data() + i, 8);
        h = (h ^ w) * 1099511628211ull;
        // Multiplication carries changes only towards higher bits, so the shift brings them back
        // down before the next word.
        h ^= h >> 29;
    }
    // For 20 bytes the loop takes two words and stops with i at 16, leaving 4 bytes for fnv.
    return fnv(h, d.data() + i, d.size() - i);
}

}  // namespace eng::assets::cache
