/*
 * Writes, trims and checks the files of a cache folder without knowing what they hold. Callers
 * supply the header and payload bytes, a test for which files are theirs, and a verdict on each
 * file. File system errors are taken as error codes, so a folder that cannot be listed yields no
 * files.
 */
#include "engine/data/cache_file.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <utility>

#include "engine/log/log.h"

namespace fs = std::filesystem;

namespace eng::cache_file {

bool store(const fs::path& path, const void* header, std::size_t headerSize, const std::vector<unsigned char>& payload,
           const std::string& cache, const std::string& whenLost) {
    std::error_code ec;
    // The temporary lies beside the target, so the rename stays within one file system, and the
    // process id keeps two running games off each other's temporary.
    const fs::path tmp = path.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(header), std::streamsize(headerSize));
        out.write(reinterpret_cast<const char*>(payload.data()), std::streamsize(payload.size()));
        // Flushing pushes buffered bytes out before the test, which then covers a failed open,
        // write or flush.
        out.flush();
        if (!out) {
            log::warning(cache + ": cannot write " + tmp.string() + "; " + whenLost);
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    // On POSIX a rename replaces an existing target in one step. The block above has already
    // closed the stream.
    fs::rename(tmp, path, ec);
    if (ec) {
        log::warning(cache + ": cannot store " + path.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

void keepNewest(const fs::path& dir, std::size_t keep, const std::function<bool(const fs::path&)>& isCacheFile) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (isCacheFile(e.path())) files.emplace_back(e.last_write_time(ec), e.path());
    if (files.size() <= keep) return;
    // Newest first, so the files to drop lie from index keep onwards: with 258 files and keep at
    // 256, entries 256 and 257 go.
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (std::size_t i = keep; i < files.size(); ++i) fs::remove(files[i].second, ec);
}

CheckReport checkFolder(const std::string& folder,
                        const std::function<bool(const fs::path&, std::string& why)>& verdict) {
    CheckReport report;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return report;
    std::vector<fs::path> files;
    // The list is complete before the first removal, so the folder does not change under the
    // iterator.
    for (auto& e : fs::directory_iterator(folder, ec)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        // A new string for each file, because one left over from the last file would condemn the
        // next.
        std::string why;
        if (!verdict(p, why)) continue;
        if (why.empty()) {
            ++report.good;
            continue;
        }
        fs::remove(p, ec);
        report.removed.push_back(p.filename().string() + " " + why);
    }
    return report;
}

}  // namespace eng::cache_file
