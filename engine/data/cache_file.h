// What the data folder's caches of built things (the walkable meshes under navmesh/, the
// generated art under art/) share: storing a file so that a reader never sees half of it,
// keeping only the newest files of a cache's folder, and the content check's walk over it.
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

/// What a check of a cache's folder found.
struct CheckReport {
    int good = 0;
    std::vector<std::string> removed;  // "file why", for every file that failed and was removed
};
/// Walks the files of `folder` in name order. `verdict(path, why)` returns false for a file that is
/// not the cache's (left alone); for the others an empty `why` counts the file good and any other
/// removes it, noted in the report. A folder that does not exist gives an empty report.
CheckReport checkFolder(const std::string& folder,
                        const std::function<bool(const std::filesystem::path&, std::string& why)>& verdict);

}  // namespace eng::cache_file
