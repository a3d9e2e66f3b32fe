// sniper: the game. With no flags it opens a window and plays from the launch scene.
// Its log goes to standard error (and to sniper.log in the data folder); standard output carries
// only what a flag asks for, such as the store dump.
#include <CLI/CLI.hpp>

#include "engine/app/app.h"

int main(int argc, char** argv) {
    eng::AppOptions o;
    o.name = "sniper";
    CLI::App cli{"sniper: a first-person sniper mission game"};
    cli.add_flag("--headless", o.headless, "no window, no audio device; frames step at the target rate");
    cli.add_option("--data-dir", o.dataDir, "where the preference store, log and screenshots live");
    cli.add_option("--scene", o.scene, "start in this scene instead of build index 0");
    cli.add_option("--scenario", o.scenario, "run a scenario file; exit 0 passed, 1 failed, 2 bad file")
        ->check(CLI::ExistingFile);
    cli.add_option("--seed", o.seed, "seed of the random generator");
    cli.add_option("--seconds", o.seconds, "stop after this much unscaled time")->check(CLI::NonNegativeNumber);
    cli.add_option("--frames", o.frames, "stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_flag("--autoplay", o.autoplay, "a built-in player that aims at living enemies and fires");
    cli.add_flag("--dump-prefs", o.dumpPrefs, "print the preference store at exit as one JSON object");
    cli.add_flag("--check-content", o.checkContent, "load and check every scene and template, then exit");
    cli.add_option("--width", o.width, "screen width in pixels")->check(CLI::Range(64, 16384));
    cli.add_option("--height", o.height, "screen height in pixels")->check(CLI::Range(64, 16384));
    cli.add_option("--content-dir", o.contentDir, "the game's content folder (found by itself by default)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    return eng::runApp(o);
}
