// The generated-art cache: meshes, textures and sounds that took a while to make are kept in the
// game's data folder (art/ inside it) and read back by later runs, so a mission's first load in
// a new run does not make its music, overlays and terrain again.
//
// Each file is named after its key, a 64-bit hash of what the asset is made from: its kind, its
// name (the recipe's only input), this file format's version and the game's own build (the
// build id the linker puts in the program), since the recipes are code and another build may
// make other art. A file holds a header (a magic text, the format, the kind, the key, the size
// and a checksum of the data) and the data, which starts with the asset's name; one that fails
// any check, or whose data does not make a sound asset (counts that disagree, indices past the
// vertices), is never used: it is removed and the asset made again. Files are written to a
// temporary name and renamed into place, so a crash or a second game writing at the same time
// never leaves half a file under a key. The folder keeps the 256 most recently written files.
//
// The cache is off until a folder is set (the app sets it for the player's runs; tests and
// scenarios make every asset and leave no files), and off in a program without a build id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/cache_file.h"
#include "engine/data/assets.h"

namespace eng::assets::cache {

/// The folder files are kept in; empty turns the cache off (the default of every fresh run).
void setFolder(const std::string& folder);
const std::string& folder();
/// Whether reads and writes happen: a folder is set and the program has a build id.
bool enabled();

/// Assets that take less than this to make are not worth a file.
constexpr double kWorthKeepingMs = 2.0;

bool read(const std::string& name, MeshData& out);
bool read(const std::string& name, TextureData& out);
bool read(const std::string& name, SoundData& out);
/// A failure is logged and otherwise harmless.
void write(const std::string& name, const MeshData& in);
void write(const std::string& name, const TextureData& in);
void write(const std::string& name, const SoundData& in);

/// What a check of a folder found.
using CheckReport = cache_file::CheckReport;
/// Checks every file in `folder` (header, checksum and that its data makes an asset) and
/// removes those that fail. The content check runs it.
CheckReport checkFolder(const std::string& folder);

/// The checksum a file's header keeps of its data (the bytes after the header); tests forge
/// files with it.
std::uint64_t checksum(const std::vector<unsigned char>& data);

}  // namespace eng::assets::cache
