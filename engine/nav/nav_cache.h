// The walkable-mesh cache folder: meshes built in one run are kept in the game's data folder
// (navmesh/ inside it) and read back by later runs, so a scene's mesh is built once per content
// version instead of on every load.
//
// Why a cache in the data folder rather than meshes shipped with the content: the content stays
// plain source (no build output checked in beside it), and a scene changed by hand or by a
// generator never meets a mesh made for its old geometry.
//
// Each file is named after its key, a 64-bit hash of everything the build reads: the triangles
// of the walkable and blocking colliders with their areas, the build settings, the Recast
// settings derived from them and this file format's version. Changed geometry or settings give
// another key, so an old mesh is never found for them. A file holds a header (a magic text, the
// format and Detour's mesh version, the key, the size and a checksum of the mesh data) and the
// mesh data itself. A file that fails any check is never used: the mesh is built again and the
// file replaced. Files are written to a temporary name and renamed into place, so a crash or a
// second game writing at the same time never leaves half a file under a key. The folder keeps
// the 64 most recently written meshes.
//
// The cache is off until a folder is set (the app sets it for the player's runs; tests and
// scenarios build every mesh and leave no files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/cache_file.h"

namespace eng::nav::cache {

constexpr std::uint64_t kSeed = 1469598103934665603ull;
/// FNV-1a over bytes, continuing from `h`.
inline std::uint64_t mix(std::uint64_t h, const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

/// The folder meshes are kept in; empty turns the cache off (the default of every fresh run).
void setFolder(const std::string& folder);
const std::string& folder();

/// The file of a key inside the folder ("navmesh-0123456789abcdef.bin").
std::string fileName(std::uint64_t key);

/// Reads the mesh data stored under `key`. False when there is none or the file fails a check
/// (logged once, and the file is removed so that the next build replaces it).
bool read(std::uint64_t key, std::vector<unsigned char>& data);
/// Stores mesh data under `key`; a failure is logged and otherwise harmless.
void write(std::uint64_t key, const std::vector<unsigned char>& data);

/// What a check of a folder found.
using CheckReport = cache_file::CheckReport;
/// Checks every file in `folder` (header, key, size, checksum, and that Detour takes the mesh),
/// and removes those that fail, so that their meshes are built again. The content check runs it.
CheckReport checkFolder(const std::string& folder);

}  // namespace eng::nav::cache
