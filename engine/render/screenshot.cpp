/*
 * Holds the screenshot folder and a single request flag for the whole process, and writes RGBA
 * pixels out as PNG files. A request stays set until it is taken, so several made before then
 * count as one.
 */
#include "engine/render/screenshot.h"

#include <stb_image_write.h>

#include <filesystem>

#include "engine/log/log.h"

namespace eng::render {
namespace {
std::string& dir() {
    static std::string d = "screenshots";
    return d;
}
bool& requested() {
    static bool r = false;
    return r;
}
}  // namespace

void setScreenshotDir(const std::string& path) { dir() = path; }
const std::string& screenshotDir() { return dir(); }
void requestScreenshots() { requested() = true; }
bool takeScreenshotRequest() {
    bool r = requested();
    requested() = false;
    return r;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4) {
        log::error("cannot write " + path + ": empty image");
        return false;
    }
    // The error code keeps a failed folder creation from throwing; the PNG write after it then
    // fails and is what gets logged.
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        log::error("cannot write " + path);
        return false;
    }
    return true;
}

std::string safeFileName(const std::string& name) {
    std::string out;
    for (char c : name) {
        // The test is per byte, so a two-byte UTF-8 letter becomes two underscores.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        out += ok ? c : '_';
    }
    return out.empty() ? "camera" : out;
}

}  // namespace eng::render
