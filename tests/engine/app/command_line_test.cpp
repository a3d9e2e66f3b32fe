// The command line: every flag lands in the options, and a bad flag or value is an error naming it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/command_line.h"

using namespace eng;

namespace {

struct Parsed {
    CommandLine result;
    AppOptions options;
};

// Takes the arguments by value because it needs its own writable copies: the program name goes in
// front, as in a real argv, and the parser is handed plain char pointers.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "sniper");
    std::vector<char*> argv;
    // The pointers refer into the strings of args, so the insertion above has to come first;
    // changing the vector after this loop could leave them dangling.
    for (std::string& a : args) argv.push_back(a.data());
    // A real argv ends with a null pointer. It is left out of the count, which comes from args.
    argv.push_back(nullptr);
    Parsed p;
    p.result = parseCommandLine(int(args.size()), argv.data(), p.options, "test program", "1.2.3");
    return p;
}

TEST(CommandLine, EveryFlagAndValueFormLandsInTheOptions) {
    // Mixes both ways of giving a value, "--scene=Level1" and "--seed 42". The scenario must name
    // an existing file or parsing fails, so the repository's README stands in for one.
    Parsed p = parse({"--headless", "--data-dir", "/tmp/d", "--scene=Level1", "--scenario", SNIPER_SOURCE_DIR "/README.md",
                      "--seed", "42", "--seconds", "2.5", "--frames=10", "--max-frame-rate", "20", "--autoplay", "--dump-prefs", "--check-content",
                      "--width", "2400", "--height", "1080", "--content-dir", "/c"});
    ASSERT_EQ(p.result.outcome, CommandLine::Outcome::Run) << p.result.text;
    const AppOptions& o = p.options;
    EXPECT_TRUE(o.headless && o.autoplay && o.dumpPrefs && o.checkContent);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scene, "Level1");
    EXPECT_EQ(o.scenario, SNIPER_SOURCE_DIR "/README.md");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.maxFrameRate, 20);
    EXPECT_EQ(o.width, 2400);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.contentDir, "/c");

    // Without arguments the program still runs, and seed stays empty, so that no seed can be told
    // apart from a seed of 0.
    Parsed none = parse({});
    EXPECT_EQ(none.result.outcome, CommandLine::Outcome::Run);
    EXPECT_FALSE(none.options.headless);
    EXPECT_FALSE(none.options.seed.has_value());
}

TEST(CommandLine, HelpListsTheFlags) {
    Parsed p = parse({"--help"});
    ASSERT_EQ(p.result.outcome, CommandLine::Outcome::Help);
    for (const char* flag : {"test program", "--headless", "--scenario FILE", "--width W", "--help"})
        EXPECT_NE(p.result.text.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, VersionNamesTheProgramAndItsVersion) {
    // A flag in front of --version does not turn the outcome into a normal run.
    Parsed p = parse({"--headless", "--version"});
    ASSERT_EQ(p.result.outcome, CommandLine::Outcome::Version);
    EXPECT_EQ(p.result.text, p.options.name + " 1.2.3\n");
}

TEST(CommandLine, BadFlagsAndValuesAreErrorsThatNameThem) {
    // Some rows expect the whole message with range and value, others only the flag's name. The
    // sizes sit just outside the limits, 63 below 64 and 16385 above 16384, and "/tmp" exists but
    // is a folder, so it is refused as a file.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--version=3"}, "option --version takes no value"},
        {{"-x"}, "unknown option -x"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed: not a whole number"},
        {{"--seed", "12abc"}, "--seed: not a whole number"},
        {{"--seconds", "-2"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--max-frame-rate", "0"}, "--max-frame-rate: not a whole number from 1 to 1000: 0"},
        {{"--max-frame-rate", "24.5"}, "--max-frame-rate"},
        {{"--width", "63"}, "--width: not a whole number from 64 to 16384: 63"},
        {{"--height", "16385"}, "--height"},
        {{"--scenario", "/no/such/file.json"}, "--scenario: no such file: /no/such/file.json"},
        {{"--scenario", "/tmp"}, "--scenario: no such file"},
        {{"stray"}, "unexpected argument stray"},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        // Rows that share a flag get the same trace, so the check on the message also prints the
        // text that was produced.
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(p.result.outcome, CommandLine::Outcome::Error);
        EXPECT_NE(p.result.text.find(c.says), std::string::npos) << p.result.text;
    }
}

}  // namespace
