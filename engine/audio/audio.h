// The audio service: the global listener pause, sounds played at a point, and the device.
#pragma once

#include "engine/core/math.h"
#include "engine/data/assets.h"

namespace eng {
class AudioSource;
}

namespace eng::audio {

/// Silences and freezes every source, including one-shots started earlier in the same frame,
/// until un-paused. Process-wide: it carries over scene loads (a new World resets it).
void setListenerPaused(bool paused);
bool listenerPaused();

/// Silences every voice of one group of sounds (music or effects) in every source at once, while
/// sources keep their playing state. Process-wide like the listener pause; a new World clears it.
void setGroupMuted(SoundGroup group, bool muted);
bool groupMuted(SoundGroup group);
/// Voices of the group that were handed to the mixer at the end of the last frame: what is heard.
int audibleVoices(SoundGroup group);
/// Voices of the group that play in live sources, heard or not (muted, or with the listener paused).
int playingVoices(SoundGroup group);

/// Plays `clip` once from a temporary object "One shot audio" at `position` (fully spatial);
/// the object goes away when the sound ends. Returns its source (null without a clip).
AudioSource* playClipAtPoint(const SoundRef& clip, Vec3 position, float volume = 1);

/// Opens the sound device through SDL2_mixer; falls back to SDL's "dummy" driver (and logs once)
/// when the real one cannot be opened. The app calls this when it has a window; headless runs
/// never open a device. Returns whether a device (real or dummy) is open.
bool openDevice();
void closeDevice();
bool deviceOpen();

}  // namespace eng::audio
