// What the data folder's caches of built things (the walkable meshes under navmesh/, the
// generated art under art/) share: storing a file so that a reader never sees half of it, and
// keeping only the newest files of a cache's folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng::cache_file {

/// Writes `header` then `payload` to `path` through a temporary file of this process beside it,
/// renamed into place. On a failure nothing is left behind and a warning names `cache` and says
/// `whenLost` (what happens next time); returns whether the file was stored.
bool store(const std::filesystem::path& path, const void* header, std::size_t headerSize,
           const std::vector<unsigned char>& payload, const std::string& cache, const std::string& whenLost);

/// Removes all but the `keep` newest files of `dir` that `isCacheFile` accepts.
void keepNewest(const std::filesystem::path& dir, std::size_t keep,
                const std::function<bool(const std::filesystem::path&)>& isCacheFile);

}  // namespace eng::cache_file
