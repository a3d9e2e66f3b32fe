/*
 * Formats each log line once per destination and delivers it at once, on the caller's thread. The
 * level helpers funnel into write, which goes to standard error, then the optional file, then the
 * registered sinks, all held in one function-local State. Capture is a sink tied to an object's
 * lifetime: its constructor registers it and its destructor takes it out again.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace eng::log {
namespace {
struct State {
    bool echo = true;
    std::FILE* file = nullptr;
    std::map<int, Sink> sinks;
    int nextId = 1;
};
// Built on first use, so code that logs during static initialisation in another source file still
// finds a ready state.
State& state() {
    static State s;
    return s;
}
const char* prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}
}  // namespace

void write(LogLevel level, std::string_view text) {
    State& s = state();
    // The view need not end in a zero byte, so the length goes in as the precision.
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), int(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix(level), int(text.size()), text.data());
        // Flushed after each line, so lines already written survive a crash.
        std::fflush(s.file);
    }
    if (!s.sinks.empty()) {
        LogLine line{level, std::string(text)};
        // Copy: a sink may remove itself.
        auto sinks = s.sinks;
        for (auto& [id, sink] : sinks) sink(line);
    }
}

void info(std::string_view t) { write(LogLevel::Info, t); }
void warning(std::string_view t) { write(LogLevel::Warning, t); }
void error(std::string_view t) { write(LogLevel::Error, t); }

void setEchoToStderr(bool on) { state().echo = on; }

void setFile(const std::string& path) {
    State& s = state();
    if (s.file) std::fclose(s.file);
    // Opens for appending, so earlier content stays. If the open fails the pointer is null and
    // write skips the file.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

int addSink(Sink sink) {
    State& s = state();
    // Ids count up from 1 and are not reused, so a stale id cannot remove a later sink.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void removeSink(int id) { state().sinks.erase(id); }

Capture::Capture() {
    // The sink holds this object's address, which is why Capture cannot be copied.
    id_ = addSink([this](const LogLine& l) { lines_.push_back(l); });
}
Capture::~Capture() { removeSink(id_); }

bool Capture::contains(std::string_view sub) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(sub) != std::string::npos; });
}

int Capture::count(std::string_view exact) const {
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == exact; }));
}

}  // namespace eng::log
