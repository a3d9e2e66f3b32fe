// Links, sharing, quitting, package queries, reachability and the system language.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/platform.h"
#include "engine/platform/scripted.h"

// POSIX leaves it to the program to declare this; spawnProcess passes it on so that the opener
// inherits the whole environment.
extern char** environ;

namespace eng::platform {

namespace {
Spawner gSpawner;
bool gQuit = false;
// Processes started by spawnProcess and not yet collected. The static reset below leaves this list
// alone, so children from before a reset are still reaped by the next spawn.
std::vector<pid_t> gChildren;

[[maybe_unused]] const bool kReset = registerStaticReset([] {
    gSpawner = {};
    gQuit = false;
});

// Opener processes exit at once; collect them so none is left behind as a zombie.
void reapChildren() {
    std::vector<pid_t> running;
    for (pid_t p : gChildren) {
        int status = 0;
        // With WNOHANG, 0 means the child still runs and must be kept. A pid means it has just
        // been collected, and -1 that there is nothing to wait for; both drop out of the list.
        if (waitpid(p, &status, WNOHANG) == 0) running.push_back(p);
    }
    gChildren = std::move(running);
}

// The real opener: xdg-open started directly with its argument vector. No shell ever sees the link.
// (Android opens links through its own activity instead.)
[[maybe_unused]] bool spawnProcess(const std::vector<std::string>& argv) {
    reapChildren();
    std::vector<char*> args;
    // The pointers borrow the strings in argv, which outlive the call. The list must end with a
    // null pointer, and argv needs at least the program name, since args[0] is what gets looked up
    // on PATH.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself instead of setting errno, hence strerror(rc).
    if (rc != 0) {
        log::warning(std::string("openLink: cannot start ") + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    gChildren.push_back(pid);
    return true;
}

// The log shows what was refused, but never raw control characters.
std::string printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s) out += (c < 0x20 || c >= 0x7f) ? '?' : char(c);
    return out.size() > 200 ? out.substr(0, 200) + "..." : out;
}

// Only s is lowered, so the prefix must be given in lower case. The cast matters because
// std::tolower is undefined for negative char values.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

// Returns the reason for refusing a link, or an empty string when it may be opened. The scheme is
// checked first because its length, 8 or 7, marks where the host begins.
std::string linkProblem(const std::string& url) {
    if (url.empty()) return "empty link";
    if (url.size() > 4096) return "link too long";
    std::size_t rest;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return "only http and https links are opened";
    for (unsigned char c : url) {
        // This has to come before strchr: a NUL byte would match the terminator of the character
        // list and be reported as a metacharacter.
        if (c <= 0x20 || c >= 0x7f) return "whitespace, control or non-ASCII character (percent-encode it)";
        // Characters a shell would act on. '&', '?', '=' and '#' stay allowed: query strings need
        // them, and the link never passes through a shell anyway.
        if (std::strchr("`$;|<>\\\"'(){}^*", c)) return std::string("shell metacharacter '") + char(c) + "'";
    }
    const std::size_t hostEnd = url.find_first_of("/?#", rest);
    const std::string host = url.substr(rest, hostEnd == std::string::npos ? std::string::npos : hostEnd - rest);
    if (host.empty() || host[0] == '-' || host[0] == '.' || host[0] == '@' || host[0] == ':') return "no host";
    return "";
}

void setSpawner(Spawner s) { gSpawner = std::move(s); }

// The check runs before any way of opening, so an installed spawner and a scripted run refuse the
// same links as a real one. True means that the link was handed over, not that a page appeared.
bool openLink(const std::string& url) {
    const std::string problem = linkProblem(url);
    if (!problem.empty()) {
        log::warning("openLink refused (" + problem + "): " + printable(url));
        return false;
    }
    const std::vector<std::string> argv = {"xdg-open", url};
    log::info("openLink: " + url);
    if (gSpawner) return gSpawner(argv);
    if (isScripted()) {
        script().spawned.push_back(argv);  // recorded, never started
        return true;
    }
#ifdef __ANDROID__
    return android::openLink(url);
#else
    return spawnProcess(argv);
#endif
}

void share(const std::string& text) {
    log::info("share: " + text);
    if (isScripted()) {
        script().shared.push_back(text);
        return;
    }
#ifdef __ANDROID__
    android::share(text);
    return;
#endif
    // The clipboard belongs to SDL's video subsystem; without it, as in a headless run, the text
    // is only logged.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0) log::info("share: copied to the clipboard");
}

void quit() {
    log::info("quit requested");
    // Set before the scripted branch, so quitRequested() answers the same in both modes. It stays
    // true until the static reset.
    gQuit = true;
    if (isScripted()) {
        ++script().quits;
        return;
    }
    // The event lets a loop that polls SDL notice the request as if the window had been closed.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
}

bool quitRequested() { return gQuit; }

bool isAndroid() {
    if (isScripted()) return script().android;
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

bool isAppInstalled(const std::string& packageId) {
    try {
        if (!isAndroid()) return false;
#ifdef __ANDROID__
        if (!isScripted()) {
            std::string error;
            const bool found = android::hasLaunchEntry(packageId, error);
            if (!error.empty()) throw std::runtime_error(error);
            return found;
        }
#endif
        // Off Android this is reached only in scripted runs, because isAndroid() is true there
        // only when the script says so. The error is thrown to take the same path as a failed real
        // query: logged, then answered with false.
        if (!script().packageQueryError.empty()) throw std::runtime_error(script().packageQueryError);
        return script().installedApps.count(packageId) != 0;
    } catch (const std::exception& e) {
        log::info(std::string("exception") + e.what());
        return false;
    }
}

Reachability reachability() {
    if (isScripted()) return script().online ? Reachability::ViaLocalArea : Reachability::NotReachable;
#ifdef __ANDROID__
    return android::reachability();
#endif
    const char* off = std::getenv("SNIPER_OFFLINE");
    // Only the exact value "1" means offline; an unset variable or any other value counts as
    // online.
    return (off && std::strcmp(off, "1") == 0) ? Reachability::NotReachable : Reachability::ViaLocalArea;
}

std::string systemLanguage() {
    // A script that sets no language falls through to the environment variables, on Android too,
    // where the bridge is skipped for scripted runs.
    if (isScripted() && !script().language.empty()) return script().language;
#ifdef __ANDROID__
    if (!isScripted()) return android::systemLanguage();
#endif
    const char* lang = std::getenv("LC_ALL");
    // LC_ALL overrides LANG, and an empty value counts as unset. "zh_CN.UTF-8" gives "Chinese";
    // whatever does not start with "zh", or no value at all, gives "English".
    if (!lang || !*lang) lang = std::getenv("LANG");
    return (lang && std::strncmp(lang, "zh", 2) == 0) ? "Chinese" : "English";
}

}  // namespace eng::platform
