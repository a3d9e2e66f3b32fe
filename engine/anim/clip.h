// AnimationClip: a named piece of motion with a length, a wrap mode and keyframe tracks on the
// transforms below the animated object, addressed by path ("Hips/Spine/LeftArm"; "" is the
// object itself). Keys hold local position, local rotation (Euler degrees) or local scale and are
// interpolated linearly.
//
// Clip file (content/clips/<name>.json):
//   { "name": "DoorOpening", "length": 1.5, "wrap": "clamp",
//     "tracks": [ {"path": "Hinge", "property": "rotation",
//                  "keys": [ {"time": 0, "value": [0, 0, 0]}, {"time": 1.5, "value": [0, 90, 0]} ]} ],
//     "events": [ {"time": 1.4, "method": "DoorOpened"} ] }
// wrap: "loop" repeats; "once" plays to the end and stops; "clamp" holds the last frame and keeps
// playing. Events call a method by name on the animated object when playback passes their time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace eng::anim {

enum class WrapMode { Loop, Once, Clamp };

enum class TrackProperty { Position, Rotation, Scale };

struct Keyframe {
    float time = 0;
    Vec3 value;
};

struct Track {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // ascending time

    /// The value at a clip time (held before the first and after the last key).
    Vec3 sample(float t) const;
};

struct ClipEvent {
    float time = 0;
    std::string method;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    WrapMode wrap = WrapMode::Loop;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;  // ascending time

    /// Clip time (0..length) at which playback `seconds` after the start samples.
    float localTime(float seconds) const;
};

/// Reads a clip from its JSON. On a problem returns nullptr and sets `error` to one line naming
/// `fileLabel` and the field ("clips/Run.json: tracks[0].keys[2].time: expected a number").
std::shared_ptr<const AnimationClip> parseClip(const nlohmann::json& j, const std::string& fileLabel,
                                               std::string& error);

const char* wrapModeName(WrapMode w);

}  // namespace eng::anim
