// The program's command line: the flags of AppOptions, read with the C library's getopt_long
// (long options only, "--flag value" or "--flag=value"). A bad flag or value is an error that
// names it; nothing is guessed.
#pragma once

#include <string>

#include "engine/app/app.h"

namespace eng {

struct CommandLine {
    enum class Outcome { Run, Help, Version, Error } outcome = Outcome::Run;
    std::string text;  // Help: the usage text; Version: "NAME VERSION"; Error: what was wrong
};

/// Fills `options` from argv. `about` is the program's one-line description for the usage text;
/// `version` is what --version prints after the program's name (options.name).
CommandLine parseCommandLine(int argc, char** argv, AppOptions& options, const std::string& about,
                             const std::string& version);

}  // namespace eng
