// The sound device: SDL2_mixer opens it and plays our own mixed stream through its music hook
// (see mixer.h for why we mix ourselves).
//
// Without SDL_AUDIODRIVER set, SDL picks ALSA, which on a machine without a sound card lets
// SDL_Init succeed and then fails to open; we then fall back to the "dummy" driver so that the
// game runs the same, only silent, and say so once in the log.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/log/log.h"

namespace eng::audio {

namespace {
bool gOpen = false;
bool gOwnsAudioSubsystem = false;

void SDLCALL feed(void*, Uint8* stream, int len) {
    mixer().mix(reinterpret_cast<std::int16_t*>(stream), len / int(2 * sizeof(std::int16_t)));
}

bool tryOpen(std::string& error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        gOwnsAudioSubsystem = true;
    }
    // No format changes allowed: SDL converts for us, so the hook always gets 16-bit stereo.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        return false;
    }
    return true;
}
}  // namespace

bool openDevice() {
    if (gOpen) return true;
    std::string error;
    if (!tryOpen(error)) {
        log::warning("audio: cannot open the sound device (" + error + "), playing silently on the dummy driver");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        gOwnsAudioSubsystem = false;
        if (!tryOpen(error)) {
            log::error("audio: the dummy driver failed too (" + error + "); no sound device");
            return false;
        }
    }
    int rate = 44100, channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    mixer().setOutputRate(rate);
    Mix_HookMusic(feed, nullptr);
    gOpen = true;
    return true;
}

void closeDevice() {
    if (!gOpen) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    if (gOwnsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOwnsAudioSubsystem = false;
    gOpen = false;
}

bool deviceOpen() { return gOpen; }

}  // namespace eng::audio
