// The Android start: the content out of the package's assets into the app's own storage, where
// the game reads it as files (as it does on the desktop). SDL reads an asset by its path inside
// the package. A stamp of the version and the asset list says whether the unpacked copy is the
// current one, so only a new version's first start pays for the copy. A copy cut short leaves no
// stamp, and the next start copies again.
#include "engine/app/app.h"

#ifdef __ANDROID__

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "engine/log/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

/// A whole asset, or false when the package has no such asset.
bool readAsset(const std::string& path, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    out.clear();
    char buf[64 * 1024];
    std::size_t n;
    while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) out.append(buf, n);
    SDL_RWclose(rw);
    return true;
}

bool safeRelative(const std::string& p) {
    if (p.empty() || p[0] == '/') return false;
    for (const auto& part : fs::path(p))
        if (part == "..") return false;
    return true;
}

}  // namespace

bool prepareAndroidStorage(AppOptions& o, const std::string& version) {
    const char* storage = SDL_AndroidGetInternalStoragePath();
    if (!storage) {
        log::error(std::string("android: no app storage: ") + SDL_GetError());
        return false;
    }
    const fs::path root(storage);
    if (o.dataDir.empty()) o.dataDir = (root / "data").string();
    if (!o.contentDir.empty()) return true;
    const fs::path content = root / "content";
    o.contentDir = content.string();

    std::string list;
    if (!readAsset("content_files.txt", list)) {
        log::error("android: the package carries no content_files.txt; it was built without its content");
        return false;
    }
    const std::string stamp = version + "\n" + std::to_string(std::hash<std::string>{}(list)) + "\n";
    {
        std::ifstream in(content / ".unpacked", std::ios::binary);
        std::stringstream have;
        have << in.rdbuf();
        if (in && have.str() == stamp) return true;
    }
    log::info("android: unpacking the content for version " + version);
    std::error_code ec;
    fs::remove_all(content, ec);
    std::istringstream lines(list);
    std::string rel, data;
    int files = 0;
    while (std::getline(lines, rel)) {
        if (rel.empty()) continue;
        if (!safeRelative(rel)) {
            log::error("android: content_files.txt names \"" + rel + "\", which is not a path inside the content");
            return false;
        }
        if (!readAsset("content/" + rel, data)) {
            log::error("android: the package lacks the asset content/" + rel);
            return false;
        }
        const fs::path to = content / rel;
        fs::create_directories(to.parent_path(), ec);
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        out.write(data.data(), std::streamsize(data.size()));
        if (!out) {
            log::error("android: cannot write " + to.string());
            return false;
        }
        ++files;
    }
    std::ofstream(content / ".unpacked", std::ios::binary) << stamp;
    log::info("android: " + std::to_string(files) + " content files unpacked");
    return true;
}

}  // namespace eng

#else

namespace eng {
bool prepareAndroidStorage(AppOptions&, const std::string&) { return true; }
}  // namespace eng

#endif
