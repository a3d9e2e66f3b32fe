/*
 * Turns argv into AppOptions and tells the caller, through CommandLine, whether to run, print text
 * or stop with an error. One table, kFlags, feeds the option list handed to getopt_long, the help
 * text and the wording of some errors, so these cannot drift apart. The parser loops over the
 * options, checks each numeric value against its range and writes it straight into the caller's
 * options. It leaves at the first error, help or version request, and options stored before that
 * point stay stored. The scan uses getopt's global variables, so two parses must not overlap.
 */
#include "engine/app/command_line.h"

#include <getopt.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace eng {

namespace {

// These ids are what getopt_long returns. They start at 1 and end at 16, so they stay clear of its
// own results -1, ':' (58) and '?' (63). Keep new ids below 58.
enum Id { kHeadless = 1, kDataDir, kScene, kScenario, kSeed, kSeconds, kFrames, kMaxFrameRate, kAutoplay, kDumpPrefs, kCheckContent,
          kWidth, kHeight, kContentDir, kHelp, kVersion };

struct Flag {
    const char* name;
    Id id;
    const char* value;  // null: a switch
    const char* help;
};

// A new flag needs a row here and a case in the switch of parseCommandLine. The value column
// decides whether getopt demands an argument.
const Flag kFlags[] = {
    {"headless", kHeadless, nullptr, "no window, no audio device; frames step at the target rate"},
    {"data-dir", kDataDir, "DIR", "where the preference store, log and screenshots live"},
    {"scene", kScene, "NAME", "start in this scene instead of build index 0"},
    {"scenario", kScenario, "FILE", "run a scenario file; exit 0 passed, 1 failed, 2 bad file"},
    {"seed", kSeed, "N", "seed of the random generator"},
    {"seconds", kSeconds, "S", "stop after this much unscaled time"},
    {"frames", kFrames, "N", "stop after this many frames"},
    {"max-frame-rate", kMaxFrameRate, "N", "at most N frames a second, as on a slow device (headless too)"},
    {"autoplay", kAutoplay, nullptr, "the built-in player plays, through the same input as a person"},
    {"dump-prefs", kDumpPrefs, nullptr, "print the preference store at exit as one JSON object"},
    {"check-content", kCheckContent, nullptr, "load and check every scene and template, then exit"},
    {"width", kWidth, "W", "screen width in pixels (64 to 16384)"},
    {"height", kHeight, "H", "screen height in pixels (64 to 16384)"},
    {"content-dir", kContentDir, "DIR", "the content folder (found by itself by default)"},
    {"help", kHelp, nullptr, "print this help and exit"},
    {"version", kVersion, nullptr, "print the version and exit"},
};

std::string usage(const char* program, const std::string& about) {
    std::string u = about + "\n\nUsage: " + program + " [OPTIONS]\n\nOptions:\n";
    for (const Flag& f : kFlags) {
        std::string left = std::string("  --") + f.name + (f.value ? std::string(" ") + f.value : "");
        // Pads the flag to a common column of 24 but keeps at least two spaces before the help. "
        // --seed N" is 10 characters and grows to 24, while a left part of 30 would grow to 32 and
        // push its help text right.
        left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
        u += left + f.help + "\n";
    }
    return u;
}

// Accepts a decimal number only when strtoll consumed the whole text: "12x" stops at the x, and an
// empty text leaves end at s, so both are refused. The range includes lo and hi, and out is
// untouched on failure.
bool wholeNumber(const char* s, long long lo, long long hi, long long& out) {
    // strtoll reports overflow only through errno and does not clear it on success, so an old
    // value would look like a failure.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s, &end, 10);
    if (errno || end == s || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool number(const char* s, double& out) {
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s, &end);
    // strtod reads "inf" and "nan" without setting errno, hence the separate test for a finite
    // value.
    if (errno || end == s || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv, AppOptions& o, const std::string& about, const std::string& version) {
    std::vector<option> longs;
    for (const Flag& f : kFlags) longs.push_back({f.name, f.value ? required_argument : no_argument, nullptr, f.id});
    // getopt_long has no length argument and finds the end of the list by this all-zero entry.
    longs.push_back({nullptr, 0, nullptr, 0});

    CommandLine out;
    // Captures out by reference and returns a copy of it, so a caller can leave the parser with
    // one return statement.
    auto fail = [&](std::string why) {
        out.outcome = CommandLine::Outcome::Error;
        out.text = std::move(why) + "\nRun with --help for the options.";
        return out;
    };
    optind = 0;  // a fresh scan (tests parse more than once)
    opterr = 0;  // errors are ours to word
    for (;;) {
        // The leading colon in the short option string makes a missing value come back as ':'
        // instead of '?', which lets the two errors be worded apart.
        const int c = getopt_long(argc, argv, ":", longs.data(), nullptr);
        if (c == -1) break;
        // Null for a switch, so only the cases of flags with a value column may read it.
        const char* arg = optarg;
        // The element just read (getopt has moved past it, also on an error).
        const std::string given = optind > 0 && optind <= argc ? argv[optind - 1] : "";
        if (c == '?') {
            // "--switch=value" is reported as unknown by getopt; say what is really wrong.
            const std::size_t eq = given.find('=');
            if (given.rfind("--", 0) == 0 && eq != std::string::npos)
                for (const Flag& f : kFlags)
                    if (!f.value && given.compare(2, eq - 2, f.name) == 0)
                        return fail("option --" + std::string(f.name) + " takes no value");
            return fail("unknown option " + given);
        }
        if (c == ':') return fail("option " + given + " needs a value");
        long long n = 0;
        double d = 0;
        // Repeating a flag is allowed, and the last value wins.
        switch (c) {
            case kHeadless: o.headless = true; break;
            case kDataDir: o.dataDir = arg; break;
            case kScene: o.scene = arg; break;
            case kScenario: {
                struct stat st {};
                // Checked here so that a missing file or a directory is refused before the program
                // starts up. The contents are not read yet.
                if (::stat(arg, &st) != 0 || !S_ISREG(st.st_mode)) return fail(std::string("--scenario: no such file: ") + arg);
                o.scenario = arg;
                break;
            }
            case kSeed:
                // The upper bound is the largest 32-bit unsigned value, so the cast below keeps
                // the number intact.
                if (!wholeNumber(arg, 0, 4294967295LL, n)) return fail(std::string("--seed: not a whole number from 0: ") + arg);
                o.seed = unsigned(n);
                break;
            case kSeconds:
                if (!number(arg, d) || d < 0) return fail(std::string("--seconds: not a number of seconds from 0: ") + arg);
                o.seconds = d;
                break;
            case kFrames:
                if (!wholeNumber(arg, 0, 1LL << 40, n)) return fail(std::string("--frames: not a whole number from 0: ") + arg);
                o.frames = long(n);
                break;
            case kMaxFrameRate:
                if (!wholeNumber(arg, 1, 1000, n)) return fail(std::string("--max-frame-rate: not a whole number from 1 to 1000: ") + arg);
                o.maxFrameRate = int(n);
                break;
            case kAutoplay: o.autoplay = true; break;
            case kDumpPrefs: o.dumpPrefs = true; break;
            case kCheckContent: o.checkContent = true; break;
            case kWidth:
            case kHeight:
                // Both sizes share one range, and c picks the flag name for the message and the
                // member to fill.
                if (!wholeNumber(arg, 64, 16384, n))
                    return fail(std::string(c == kWidth ? "--width" : "--height") + ": not a whole number from 64 to 16384: " + arg);
                (c == kWidth ? o.width : o.height) = int(n);
                break;
            case kContentDir: o.contentDir = arg; break;
            case kHelp:
                // Returns at once: arguments after --help are not looked at, while an error before
                // it has already been reported.
                out.outcome = CommandLine::Outcome::Help;
                out.text = usage(argc > 0 ? argv[0] : "program", about);
                return out;
            case kVersion:
                out.outcome = CommandLine::Outcome::Version;
                out.text = o.name + " " + version + "\n";
                return out;
        }
    }
    // Words that belong to no flag are left from optind onwards when the scan ends. The first of
    // them is named.
    if (optind < argc) return fail(std::string("unexpected argument ") + argv[optind]);
    return out;
}

}  // namespace eng
