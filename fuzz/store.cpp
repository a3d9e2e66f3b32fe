// The store file: any bytes read as a saved store either load (what reads, with the unreadable
// keys dropped) or are refused, and whatever loads writes back to a text that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/data/prefs.h"
#include "engine/log/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Prefs strict;
    std::string error;
    const bool whole = strict.fromJson(text, &error);
    eng::Prefs lenient;
    std::vector<std::string> dropped;
    if (!lenient.fromJson(text, &error, &dropped)) {
        if (whole) std::abort();  // what reads strictly must read leniently
        return 0;
    }
    if (whole && !dropped.empty()) std::abort();
    // The saved form reads back to the same store.
    const std::string saved = lenient.toJson(true);
    eng::Prefs again;
    if (!again.fromJson(saved, &error)) std::abort();
    if (again.toJson(true) != saved) std::abort();
    return 0;
}
