// Screenshots: keys P and O (seen by the window) ask for one; the renderer then writes a PNG of
// every enabled camera into the screenshot folder at the end of its next frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng::render {

/// The folder screenshots go to (made on first use); the app sets <data folder>/screenshots.
void setScreenshotDir(const std::string& path);
const std::string& screenshotDir();
/// Asks for a screenshot of every camera at the next rendered frame.
void requestScreenshots();
/// True once, after a request (the renderer takes it).
bool takeScreenshotRequest();

/// Writes RGBA rows (top row first) as a PNG; false with a log line when it cannot.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
/// A file name made safe for any file system from an object's name ("Main Camera" -> "Main_Camera").
std::string safeFileName(const std::string& name);

}  // namespace eng::render
