// Game-pad mapping files: SDL's game-controller database format, one pad a line:
//
//   GUID,Name,a:b0,b:b1,...,leftx:a0,...,platform:Linux,
//
// SDL's own checks decide whether a mapping is good; the line number of every line it refuses
// goes to the log, so a player who added a pad by hand sees which line to mend.
#include <SDL2/SDL.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/input/input.h"
#include "engine/log/log.h"

namespace eng::input {
namespace {

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

/// The value of the line's "platform:" field, or "" when it names none.
std::string platformOf(const std::string& line) {
    const std::size_t at = line.find("platform:");
    if (at == std::string::npos) return "";
    const std::size_t from = at + 9, to = line.find(',', from);
    return line.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

bool isGuid(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

PadMappingResult addPadMappings(const std::string& text, const std::string& source) {
    PadMappingResult r;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        const std::size_t comma = line.find(',');
        std::string why;
        if (comma == std::string::npos || !isGuid(line.substr(0, comma)))
            why = "does not start with a 32-digit hexadecimal pad id";
        else if (line.find(',', comma + 1) == std::string::npos)
            why = "has a pad id and a name but no buttons";
        if (why.empty()) {
            const std::string platform = platformOf(line);
            if (!platform.empty() && platform != SDL_GetPlatform()) {
                ++r.otherPlatform;
                continue;
            }
            if (SDL_GameControllerAddMapping(line.c_str()) < 0) why = SDL_GetError();
            else ++r.added;
        }
        if (!why.empty()) {
            r.bad.push_back("line " + std::to_string(number) + ": " + why);
            log::warning(source + " line " + std::to_string(number) + " is not a pad mapping (" + why + "); skipped");
        }
    }
    return r;
}

PadMappingResult loadPadMappings(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    std::ostringstream text;
    text << f.rdbuf();
    PadMappingResult r = addPadMappings(text.str(), path);
    log::info("pad mappings from " + path + ": " + std::to_string(r.added) + " added, " +
              std::to_string(r.bad.size()) + " bad lines");
    return r;
}

}  // namespace eng::input
