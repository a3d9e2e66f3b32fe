// The audio check of scenario files: what is heard and what plays, by group, as the mixer was
// given it at the end of the last frame. Headless runs keep the same state as a device would get.
//
//   {"expect": {"audio": {"audibleEffects": 0, "playingEffects": {"min": 1}, "musicMuted": true}}}
//   {"expect": {"audio": {"playingClips": ["thunder"]}}}
//
// "playingClips" names clips some source of the scene is playing now (its clip or a one-shot).
// Counts are voices (a source's clip plus its one-shots); a number must match exactly, {"min": n}
// asks for at least n.
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/core/scenario_steps.h"

namespace eng::audio {
namespace {

using json = nlohmann::json;

bool countMatches(const json& want, int have, std::string& why, bool& bad, const std::string& key) {
    if (want.is_number_integer()) {
        if (have == want.get<int>()) return true;
        why = "audio " + key + " is " + std::to_string(have) + ", expected " + std::to_string(want.get<int>());
        return false;
    }
    if (want.is_object() && want.size() == 1 && want.contains("min") && want["min"].is_number_integer()) {
        if (have >= want["min"].get<int>()) return true;
        why = "audio " + key + " is " + std::to_string(have) + ", expected at least " +
              std::to_string(want["min"].get<int>());
        return false;
    }
    bad = true;
    why = "audio \"" + key + "\" takes a whole number or {\"min\": n}";
    return false;
}

bool clipPlaying(World& w, const std::string& clip) {
    for (AudioSource* s : w.findComponents<AudioSource>()) {
        if (s->isPaused()) continue;
        if (s->mainVoice().active && s->mainVoice().clip.name() == clip) return true;
        for (const AudioSource::Voice& v : s->oneShots())
            if (v.active && v.clip.name() == clip) return true;
    }
    return false;
}

const bool registered = registerScenarioCheck("audio", [](World& w, const json& arg, std::string& why, bool& bad) {
    if (!arg.is_object()) {
        bad = true;
        why = "\"audio\" takes an object";
        return false;
    }
    for (const auto& [key, want] : arg.items()) {
        const SoundGroup g = key.find("Music") != std::string::npos ? SoundGroup::Music : SoundGroup::Effects;
        if (key == "playingClips") {
            if (!want.is_array()) {
                bad = true;
                why = "audio \"playingClips\" takes a list of clip names";
                return false;
            }
            for (const json& c : want) {
                if (!c.is_string()) {
                    bad = true;
                    why = "audio \"playingClips\" takes a list of clip names";
                    return false;
                }
                if (!clipPlaying(w, c.get<std::string>())) {
                    why = "no source plays the clip \"" + c.get<std::string>() + "\"";
                    return false;
                }
            }
        } else if (key == "audibleEffects" || key == "audibleMusic") {
            if (!countMatches(want, audibleVoices(g), why, bad, key)) return false;
        } else if (key == "playingEffects" || key == "playingMusic") {
            if (!countMatches(want, playingVoices(g), why, bad, key)) return false;
        } else if (key == "effectsMuted" || key == "musicMuted") {
            if (!want.is_boolean()) {
                bad = true;
                why = "audio \"" + key + "\" takes true or false";
                return false;
            }
            const SoundGroup mg = key == "musicMuted" ? SoundGroup::Music : SoundGroup::Effects;
            if (groupMuted(mg) != want.get<bool>()) {
                why = "audio " + key + " is " + (groupMuted(mg) ? "true" : "false");
                return false;
            }
        } else {
            bad = true;
            why = "unknown audio check \"" + key + "\"";
            return false;
        }
    }
    return true;
});

}  // namespace
}  // namespace eng::audio
