// The scene and template loader: any bytes as a scene file, and the same bytes as a template, load
// through the game's own path (the game's components, the real templates and clips beside it) or
// are refused with clear errors; a loaded scene then plays one frame and unloads.
//
// The input is written into a scratch content folder whose other files are the real content's.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"

namespace fs = std::filesystem;

namespace {
fs::path g_root;

void makeScratchContent() {
    const fs::path content = fs::path(SNIPER_SOURCE_DIR) / "content";
    g_root = fs::temp_directory_path() / ("fuzz-scene-" + std::to_string(::getpid()));
    fs::remove_all(g_root);
    fs::create_directories(g_root / "scenes");
    fs::create_directories(g_root / "templates");
    for (const auto& e : fs::directory_iterator(content)) {
        const std::string name = e.path().filename().string();
        if (name != "scenes" && name != "templates" && name != "build_order.json")
            fs::create_symlink(e.path(), g_root / name);
    }
    for (const auto& e : fs::directory_iterator(content / "templates"))
        fs::create_symlink(e.path(), g_root / "templates" / e.path().filename());
    std::ofstream(g_root / "build_order.json") << "{\"scenes\": [\"Fuzz\"]}";
}

void writeFile(const fs::path& p, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setEchoToStderr(false);
    makeScratchContent();
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeFile(g_root / "scenes" / "Fuzz.json", data, size);
    writeFile(g_root / "templates" / "FuzzTemplate.json", data, size);
    eng::runStaticResets();
    eng::World world;
    eng::SceneManager& sm = eng::SceneManager::of(world);
    if (!sm.setContentRoot(g_root.string())) std::abort();
    if (sm.loadNow("Fuzz")) world.frame(1.0 / 60);
    // The same bytes as a template, copied into the scene as the game spawns one.
    if (eng::TemplateRef t = sm.templ("FuzzTemplate")) {
        eng::spawn(t);
        world.frame(1.0 / 60);
    }
    world.unloadScene();
    return 0;
}
