/*
 * Builds animation clips from JSON and samples them over time. parseClip runs the reader and turns
 * its first failure into one line of text. The reader's checks (a length above 0, at least one key
 * per track, keys in time order) are the conditions that sampling builds on. For playback,
 * localTime maps running seconds into the clip, and Track::sample gives the value at such a time.
 */
#include "engine/anim/clip.h"
#include "engine/core/registry.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace eng::anim {

using Json = nlohmann::json;

// Holds the first and last values outside the keys, so a looping clip does not blend from its last
// key back to its first. Between keys, each component is blended on its own, rotations included:
// halfway between 350 and 10 is 180.
Vec3 Track::sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two returns above ensure that it is neither the first
    // key nor the end, so the key before it exists. With keys at 0, 1 and 3 and t = 2, a is at 1,
    // b is at 3 and f is 0.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float span = b.time - a.time;
    const float f = span > 0 ? (t - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

float AnimationClip::localTime(float seconds) const {
    // Without this, a zero length would make fmod return NaN.
    if (length <= 0) return 0;
    if (wrap == WrapMode::Loop) {
        // fmod keeps the sign of its input, so negative time is shifted up: with length 2, 5 gives
        // 1 and -0.5 gives 1.5. A time of exactly 2 gives 0, while the other modes stay at 2.
        float r = std::fmod(seconds, length);
        return r < 0 ? r + length : r;
    }
    return clamp(seconds, 0.0f, length);
}

const char* wrapModeName(WrapMode w) {
    switch (w) {
        case WrapMode::Loop: return "loop";
        case WrapMode::Once: return "once";
        case WrapMode::Clamp: return "clamp";
    }
    return "loop";
}

namespace {
// Thrown inside the parser only; turned into the one error line.
struct ClipError {
    // field is the JSON path of the fault, such as tracks[0].keys[2].time, and is empty when the
    // whole document is wrong.
    std::string field, message;
};

// where is the path prefix with its trailing dot, or empty at the top level. The result refers
// into obj and lives no longer than it does.
const Json& member(const Json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) throw ClipError{where + key, "is missing"};
    return *it;
}

float number(const Json& j, const std::string& field) {
    if (!j.is_number()) throw ClipError{field, "expected a number, got " + jsonv::describe(j)};
    float v = j.get<float>();
    // Tests the converted float, since a number that fits a JSON double, such as 1e39, can be too
    // large for a float.
    if (!std::isfinite(v)) throw ClipError{field, "expected a finite number"};
    return v;
}

Vec3 vec3(const Json& j, const std::string& field) {
    if (!j.is_array() || j.size() != 3) throw ClipError{field, "expected [x, y, z], got " + jsonv::describe(j)};
    // Braces evaluate from left to right, so the first bad component is the one reported.
    return {number(j[0], field + "[0]"), number(j[1], field + "[1]"), number(j[2], field + "[2]")};
}

std::string text(const Json& j, const std::string& field) {
    if (!j.is_string()) throw ClipError{field, "expected a text, got " + jsonv::describe(j)};
    return j.get<std::string>();
}

// A failed check throws, so a half-filled clip does not get out. The length is read before tracks
// and events because their times are checked against it.
AnimationClip read(const Json& j) {
    if (!j.is_object()) throw ClipError{"", "a clip must be a JSON object"};
    AnimationClip c;
    c.name = text(member(j, "name", ""), "name");
    if (c.name.empty()) throw ClipError{"name", "must not be empty"};
    c.length = number(member(j, "length", ""), "length");
    if (c.length <= 0) throw ClipError{"length", "must be above 0 seconds"};
    if (j.contains("wrap")) {
        std::string w = text(j["wrap"], "wrap");
        if (w == "loop") c.wrap = WrapMode::Loop;
        else if (w == "once") c.wrap = WrapMode::Once;
        else if (w == "clamp") c.wrap = WrapMode::Clamp;
        else throw ClipError{"wrap", "must be \"loop\", \"once\" or \"clamp\", got \"" + w + "\""};
    }
    if (j.contains("tracks")) {
        const Json& tracks = j["tracks"];
        if (!tracks.is_array()) throw ClipError{"tracks", "expected a list"};
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const std::string where = "tracks[" + std::to_string(i) + "].";
            const Json& tj = tracks[i];
            // The substr drops the trailing dot of the prefix, so the error names the element
            // itself.
            if (!tj.is_object()) throw ClipError{where.substr(0, where.size() - 1), "expected an object"};
            Track t;
            // The path is optional and becomes empty, while property and keys are required.
            t.path = tj.contains("path") ? text(tj["path"], where + "path") : "";
            std::string prop = text(member(tj, "property", where), where + "property");
            if (prop == "position") t.property = TrackProperty::Position;
            else if (prop == "rotation") t.property = TrackProperty::Rotation;
            else if (prop == "scale") t.property = TrackProperty::Scale;
            else
                throw ClipError{where + "property",
                                "must be \"position\", \"rotation\" or \"scale\", got \"" + prop + "\""};
            const Json& keys = member(tj, "keys", where);
            if (!keys.is_array() || keys.empty()) throw ClipError{where + "keys", "expected a list of at least one key"};
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const std::string kw = where + "keys[" + std::to_string(k) + "].";
                if (!keys[k].is_object()) throw ClipError{kw.substr(0, kw.size() - 1), "expected {\"time\", \"value\"}"};
                Keyframe key;
                key.time = number(member(keys[k], "time", kw), kw + "time");
                key.value = vec3(member(keys[k], "value", kw), kw + "value");
                if (key.time < 0 || key.time > c.length)
                    throw ClipError{kw + "time", "must lie within the clip's length"};
                // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2, sampling at
                // 1 gives the second key at 1. Keys out of order are refused because the binary
                // search in sample() needs them sorted.
                if (!t.keys.empty() && key.time < t.keys.back().time)
                    throw ClipError{kw + "time", "keys must come in time order"};
                t.keys.push_back(key);
            }
            c.tracks.push_back(std::move(t));
        }
    }
    if (j.contains("events")) {
        const Json& events = j["events"];
        if (!events.is_array()) throw ClipError{"events", "expected a list"};
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string where = "events[" + std::to_string(i) + "].";
            if (!events[i].is_object()) throw ClipError{where.substr(0, where.size() - 1), "expected an object"};
            ClipEvent e;
            e.time = number(member(events[i], "time", where), where + "time");
            e.method = text(member(events[i], "method", where), where + "method");
            if (e.time < 0 || e.time > c.length) throw ClipError{where + "time", "must lie within the clip's length"};
            if (e.method.empty()) throw ClipError{where + "method", "must not be empty"};
            c.events.push_back(std::move(e));
        }
        // Events, unlike keys, may be listed in any order. The stable sort keeps the file's order
        // for events at the same time.
        std::stable_sort(c.events.begin(), c.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    return c;
}
}  // namespace

// On failure returns null and fills error; on success error is left untouched, so test the pointer
// and not the text.
std::shared_ptr<const AnimationClip> parseClip(const Json& j, const std::string& fileLabel, std::string& error) {
    try {
        return std::make_shared<const AnimationClip>(read(j));
    } catch (const ClipError& e) {
        error = fileLabel + ": " + (e.field.empty() ? "" : e.field + ": ") + e.message;
    } catch (const std::exception& e) {  // a number out of range for a float, and the like
        error = fileLabel + ": " + e.what();
    }
    return nullptr;
}

}  // namespace eng::anim
