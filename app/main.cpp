// sniper: the game. With no flags it opens a window and plays from the launch scene.
// Its log goes to standard error (and to sniper.log in the data folder); standard output carries
// only what a flag asks for, such as the store dump or the help.
#include <cstdio>

#ifdef __ANDROID__
#include <SDL_main.h>  // SDL's Android activity starts the game through SDL_main
#endif

#include "engine/app/app.h"
#include "engine/app/command_line.h"

int main(int argc, char** argv) {
    eng::AppOptions o;
    o.name = "sniper";
    const eng::CommandLine cl = eng::parseCommandLine(argc, argv, o, "sniper: a first-person sniper mission game",
                                                      SNIPER_VERSION);
    switch (cl.outcome) {
        case eng::CommandLine::Outcome::Help:
        case eng::CommandLine::Outcome::Version: std::fputs(cl.text.c_str(), stdout); return 0;
        case eng::CommandLine::Outcome::Error: std::fprintf(stderr, "%s\n", cl.text.c_str()); return 2;
        case eng::CommandLine::Outcome::Run: break;
    }
    if (!eng::prepareAndroidStorage(o, SNIPER_VERSION)) return 1;
    return eng::runApp(o);
}
