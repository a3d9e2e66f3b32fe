// The clip loader: any bytes as a clip file give a clip or one error line, and a clip that loads
// samples without fault at any time.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/clip.h"
#include "engine/core/registry.h"
#include "engine/log/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Json j;
    std::string error;
    if (!eng::jsonv::parseText(text, j, error)) return 0;
    auto clip = eng::anim::parseClip(j, "clips/Fuzz.json", error);
    if (!clip) return 0;
    for (float t : {-1.0f, 0.0f, 0.37f, 1e6f}) {
        const float local = clip->localTime(t);
        for (const eng::anim::Track& track : clip->tracks) (void)track.sample(local);
    }
    return 0;
}
