// The preference store: keys to 32-bit int, 32-bit float or UTF-8 string values.
//
// - A read gives the fallback when the key is absent or holds another kind.
// - Writes are visible to every later read at once; save() writes the file.
// - On disk: one human-readable JSON object, key to typed value (ints as integers, floats with a
//   fraction or exponent, strings as strings), written crash-safely: a temporary file, flushed to
//   disk, the current file kept as the previous version, an atomic rename, the folder flushed.
// - A damaged or unreadable file never stops the game: the store falls back to the previous
//   version, or else keeps every value that still reads (dropping only the unreadable ones), or
//   starts empty; it says so in one log line that names the dropped keys but never quotes the
//   damaged bytes, and keeps the damaged file aside.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Prefs {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    /// An in-memory store; call open() to back it with a file.
    Prefs() = default;
    /// Loads `path` (or its previous version) and saves there from then on.
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    std::optional<Value> get(const std::string& key) const;

    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    void set(const std::string& key, const Value& v) { values_[key] = v; dirty_ = true; }
    void remove(const std::string& key);
    void clear();

    /// Writes the file (when the store has one). Returns false, and logs, when it could not;
    /// the previous file is then intact.
    bool save();
    bool dirty() const { return dirty_; }

    const std::map<std::string, Value>& all() const { return values_; }
    /// The store as one JSON object text, typed as in the file.
    std::string toJson(bool pretty = false) const;
    /// Replaces the contents from a JSON object text; false (contents unchanged) when it is not one.
    /// A value that is not an int, float or string of its kind (null, an array, a number too large)
    /// fails the whole text, unless `dropped` is given: then the other values are taken and the
    /// keys of the unreadable ones listed there.
    bool fromJson(const std::string& text, std::string* error = nullptr, std::vector<std::string>* dropped = nullptr);

    /// For tests: fail the save at write step `step` (1 write temp, 2 flush temp, 3 keep previous,
    /// 4 rename into place, 5 flush folder); 0 fails nothing.
    void failSaveAtStepForTest(int step) { failStep_ = step; }

private:
    bool loadFile(const std::string& file, std::string& error, std::vector<std::string>* dropped = nullptr);
    std::map<std::string, Value> values_;
    std::string path_;
    bool dirty_ = false;
    int failStep_ = 0;
};

/// The game's store. The app sets it up at start-up; tests may swap in their own.
Prefs& prefs();
void setPrefs(Prefs* p);

}  // namespace eng
