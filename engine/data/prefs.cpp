#include "engine/data/prefs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/log.h"

namespace eng {

namespace {
Prefs*& currentPrefs() {
    static Prefs fallback;
    static Prefs* p = &fallback;
    return p;
}

std::string floatText(float f) {
    if (!std::isfinite(f)) return f != f ? "\"nan\"" : (f > 0 ? "\"inf\"" : "\"-inf\"");
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    std::string s(buf, r.ptr);
    // Keep floats recognisable as floats when read back.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

bool fileExists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}
}  // namespace

Prefs& prefs() { return *currentPrefs(); }
void setPrefs(Prefs* p) {
    static Prefs fallback;
    currentPrefs() = p ? p : &fallback;
}

int Prefs::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return fallback;
}

float Prefs::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

std::optional<Prefs::Value> Prefs::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Prefs::setInt(const std::string& key, int v) { set(key, std::int32_t(v)); }
void Prefs::setFloat(const std::string& key, float v) { set(key, v); }
void Prefs::setString(const std::string& key, const std::string& v) { set(key, v); }
void Prefs::remove(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}
void Prefs::clear() {
    values_.clear();
    dirty_ = true;
}

std::string Prefs::toJson(bool pretty) const {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : values_) {
        out += first ? "" : ",";
        first = false;
        if (pretty) out += "\n  ";
        out += nlohmann::json(k).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += pretty ? ": " : ":";
        if (auto* i = std::get_if<std::int32_t>(&v))
            out += std::to_string(*i);
        else if (auto* f = std::get_if<float>(&v)) {
            std::string t = floatText(*f);
            // Non-finite floats are kept as a typed object so they read back as floats.
            out += t[0] == '"' ? "{\"float\":" + t + "}" : t;
        } else
            out += nlohmann::json(std::get<std::string>(v))
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    if (pretty && !values_.empty()) out += "\n";
    out += "}";
    return out;
}

namespace {
// A key as it may appear in a log line: JSON-escaped (control bytes and broken UTF-8 never reach
// the log) and cut short, since it comes from a file that may be damaged.
std::string loggableKey(const std::string& key) {
    constexpr std::size_t kMax = 48;
    std::string k = key.size() > kMax ? key.substr(0, kMax) : key;
    std::string out = nlohmann::json(k).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    if (key.size() > kMax) out.insert(out.size() - 1, "...");
    return out;
}

// One stored value read back, or nothing when it is not an int, float or string of its kind
// (null, an array, an object, a number outside the 32-bit range of its kind).
std::optional<Prefs::Value> readValue(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        auto n = v.get<std::uint64_t>();
        if (n > std::uint64_t(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return Prefs::Value(std::int32_t(n));
    }
    if (v.is_number_integer()) {
        auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return Prefs::Value(std::int32_t(n));
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::fabs(d) > double(std::numeric_limits<float>::max())) return std::nullopt;
        return Prefs::Value(float(d));
    }
    if (v.is_string()) return Prefs::Value(v.get<std::string>());
    if (v.is_object() && v.size() == 1 && v.contains("float") && v["float"].is_string()) {
        const std::string& s = v["float"].get_ref<const std::string&>();
        if (s == "inf") return Prefs::Value(float(INFINITY));
        if (s == "-inf") return Prefs::Value(float(-INFINITY));
        if (s == "nan") return Prefs::Value(float(NAN));
    }
    return std::nullopt;
}
}  // namespace

bool Prefs::fromJson(const std::string& text, std::string* error, std::vector<std::string>* dropped) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The position only: the library's message quotes the bytes it last read.
        if (error) *error = "is not valid JSON (at byte " + std::to_string(e.byte) + ")";
        return false;
    } catch (const std::exception&) {
        if (error) *error = "is not valid JSON";
        return false;
    }
    if (!j.is_object()) {
        if (error) *error = "does not hold one JSON object";
        return false;
    }
    std::map<std::string, Value> parsed;
    std::vector<std::string> unreadable;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (auto v = readValue(it.value()))
            parsed[it.key()] = std::move(*v);
        else
            unreadable.push_back(it.key());
    }
    if (!unreadable.empty() && !dropped) {
        if (error) *error = "holds an unreadable value for " + loggableKey(unreadable.front());
        return false;
    }
    if (dropped) *dropped = std::move(unreadable);
    values_ = std::move(parsed);
    return true;
}

bool Prefs::loadFile(const std::string& file, std::string& error, std::vector<std::string>* dropped) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return fromJson(ss.str(), &error, dropped);
}

namespace {
// Temporary files left by saves that never finished (the process was killed mid-save): those of
// processes that no longer run are removed, so crashes do not pile them up in the data folder.
void removeStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    for (const auto& e : fs::directory_iterator(fs::path(folderOf(path)), ec)) {
        std::string name = e.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)) fs::remove(e.path(), ec);
    }
}
}  // namespace

void Prefs::open(const std::string& path) {
    path_ = path;
    values_.clear();
    dirty_ = false;
    removeStaleTemporaries(path);
    const std::string previous = path + ".previous";
    if (!fileExists(path) && !fileExists(previous)) return;  // a fresh install
    std::string error;
    if (fileExists(path) && loadFile(path, error)) return;
    std::string why = fileExists(path) ? error : "is missing";
    // Keep the damaged file aside so that the next save cannot overwrite the good previous version.
    std::string aside;
    if (fileExists(path)) {
        aside = path + ".damaged-" + std::to_string(std::time(nullptr));
        std::rename(path.c_str(), aside.c_str());
    }
    std::string prevError;
    if (fileExists(previous) && loadFile(previous, prevError)) {
        log::warning("saved preferences " + path + " " + why + "; using the previous version");
        dirty_ = true;
        return;
    }
    // No previous version to go back to: keep every value of the damaged file that still reads
    // and drop only the ones that do not, so one bad value never costs the player the rest.
    std::vector<std::string> dropped;
    values_.clear();
    if (!aside.empty() && loadFile(aside, error, &dropped) && !values_.empty()) {
        std::string keys;
        for (const auto& k : dropped) keys += (keys.empty() ? "" : ", ") + loggableKey(k);
        log::warning("saved preferences " + path + " held unreadable values for " + keys + " and no readable previous version exists; kept the other " +
                     std::to_string(values_.size()) + " keys (the damaged file is kept as " + aside + ")");
        dirty_ = true;
        return;
    }
    values_.clear();
    log::warning("saved preferences " + path + " " + why + " and no readable previous version exists; starting empty");
}

bool Prefs::save() {
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    // The temporary file is this process's own (its id and a count), so two writers can never
    // write into one temporary file and rename a mix of both into place.
    static unsigned saveCount = 0;
    const std::string tmp = path_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++saveCount);
    const std::string previous = path_ + ".previous";
    auto fail = [&](const std::string& what) {
        log::error("could not save preferences to " + path_ + ": " + what + " (" + std::strerror(errno) + ")");
        return false;
    };
    auto injected = [&](int step) {
        if (failStep_ == step) {
            errno = EIO;
            return true;
        }
        return false;
    };
    std::string text = toJson(true) + "\n";
    // 1. the new contents into a temporary file
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + tmp);
    if (injected(1)) {
        // A crash half-way through the write: part of the text is there.
        (void)writeAll(fd, text.substr(0, text.size() / 2));
        ::close(fd);
        return fail("write interrupted");
    }
    // A failed save leaves no temporary file behind (the failure's errno is kept for the log).
    auto dropTmp = [&] {
        int e = errno;
        ::unlink(tmp.c_str());
        errno = e;
    };
    if (!writeAll(fd, text)) {
        ::close(fd);
        dropTmp();
        return fail("cannot write " + tmp);
    }
    // 2. flushed to disk before it replaces anything
    if (injected(2) || ::fsync(fd) != 0) {
        ::close(fd);
        dropTmp();
        return fail("cannot flush " + tmp);
    }
    ::close(fd);
    // 3. the current version kept as the previous one (a hard link, so the current file stays),
    //    but only when it still reads: a current file damaged since it was loaded (by hand, by a
    //    disk fault) must never push out a good previous version.
    std::string currentError;
    Prefs check;
    if (fileExists(path_) && !check.loadFile(path_, currentError)) {
        log::warning("saved preferences " + path_ + " " + currentError + "; it is replaced and not kept as the previous version");
    } else if (fileExists(path_)) {
        if (injected(3)) {
            dropTmp();
            return fail("cannot keep the previous version");
        }
        ::unlink(previous.c_str());
        if (::link(path_.c_str(), previous.c_str()) != 0) {
            // Filesystems without hard links: copy instead.
            std::ifstream in(path_, std::ios::binary);
            std::ofstream out(previous, std::ios::binary | std::ios::trunc);
            out << in.rdbuf();
            if (!out) {
                dropTmp();
                return fail("cannot keep the previous version");
            }
        }
    }
    // 4. the new file moved into place in one step
    if (injected(4) || ::rename(tmp.c_str(), path_.c_str()) != 0) {
        dropTmp();
        return fail("cannot replace " + path_);
    }
    // 5. the folder flushed so the rename itself survives a power cut
    int dfd = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        bool bad = injected(5) || ::fsync(dfd) != 0;
        ::close(dfd);
        if (bad) return fail("cannot flush the folder");
    }
    dirty_ = false;
    return true;
}

}  // namespace eng
