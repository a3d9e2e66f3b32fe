/*
 * Keeps one process-wide map from clip name to shared, immutable clip. A lookup answers from the
 * map first and otherwise reads, parses and name-checks the clip's file, then stores the outcome,
 * whether clip or null. Clips registered from code go into the same map, so they take precedence
 * over files. The content check uses the same file reader but bypasses the map, so it neither sees
 * nor changes what is loaded.
 */
#include "engine/anim/clip_library.h"
#include "engine/core/registry.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"

namespace eng::anim {

namespace {
// A null entry remembers a clip that failed, so that it is reported only once.
std::map<std::string, std::shared_ptr<const AnimationClip>>& library() {
    // Built on the first call, so code running during static initialization can already use the
    // map.
    static std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    return clips;
}
[[maybe_unused]] const bool kReset = registerStaticReset([] { clearClips(); });

bool safeName(const std::string& name) {
    // Clip names come from scene data: keep them to one file inside the clips folder.
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}
}  // namespace

void registerClip(AnimationClip clip) {
    // Copied before the move: the assignment below evaluates its right side first, which would
    // leave clip.name moved-from when the key is read.
    std::string name = clip.name;
    // This also overwrites a remembered failure. Holders of a replaced clip keep the old one alive
    // through their pointer.
    library()[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

void clearClips() { library().clear(); }

std::shared_ptr<const AnimationClip> loadClipFile(const std::string& path, const std::string& fileLabel,
                                                  std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fileLabel + ": cannot be read";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j;
    std::string why;
    if (!jsonv::parseText(ss.str(), j, why)) {
        error = fileLabel + ": " + why;
        return nullptr;
    }
    return parseClip(j, fileLabel, error);
}

std::shared_ptr<const AnimationClip> findClip(const std::string& name) {
    auto& lib = library();
    // A null entry counts as found, so a failed name is not read again until it is registered or
    // the library is cleared.
    if (auto it = lib.find(name); it != lib.end()) return it->second;
    std::shared_ptr<const AnimationClip> clip;
    const std::string label = "clips/" + name + ".json";
    // Only names about to become a path are tested; a registered clip was already returned above,
    // whatever its name.
    if (!safeName(name)) {
        log::error("animation clip name \"" + name + "\" is not a plain name");
    } else if (World* w = World::current()) {
        const std::string root = SceneManager::of(*w).contentRoot();
        std::string error;
        if (root.empty()) {
            log::error(label + ": no content folder is set and no clip of that name was registered");
        } else {
            clip = loadClipFile(root + "/" + label, label, error);
            if (!clip) log::error(error);
            else if (clip->name != name) {
                // A Run.json whose name field says "Walk" is rejected, so a loaded clip's name
                // equals its key.
                log::error(label + ": name: \"" + clip->name + "\" does not match the file name");
                clip = nullptr;
            }
        }
    }
    lib[name] = clip;
    return clip;
}

std::vector<std::string> checkClips(const std::string& contentRoot) {
    std::vector<std::string> problems;
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(contentRoot) / "clips";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return problems;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration order is unspecified; sorting keeps the report order stable.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        const std::string label = "clips/" + f.filename().string();
        std::string error;
        auto clip = loadClipFile(f.string(), label, error);
        if (!clip) problems.push_back(error);
        else if (clip->name != f.stem().string())
            problems.push_back(label + ": name: \"" + clip->name + "\" does not match the file name");
    }
    return problems;
}

// The content check reads every clip file too.
static const bool kClipCheckRegistered = registerContentCheck([](const std::string& root,
                                                                std::vector<ContentProblem>& problems) {
    for (const std::string& line : checkClips(root)) problems.push_back({"", "", "", line});
});

}  // namespace eng::anim
