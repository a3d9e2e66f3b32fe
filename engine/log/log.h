// The engine's log: plain lines with a level. The game's diagnostics are fixed texts, so a line is
// kept exactly as given. Sinks: standard error, an optional file, and any number of captures that
// tests and the scenario runner read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

/// Sends every line to standard error as well (on by default; tests turn it off to stay quiet).
void setEchoToStderr(bool on);
/// Also appends every line to this file ("" closes it).
void setFile(const std::string& path);

using Sink = std::function<void(const LogLine&)>;
int addSink(Sink sink);
void removeSink(int id);

/// Collects lines while alive; used by tests and by scenario expectations.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view substring) const;
    int count(std::string_view exactLine) const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace log
}  // namespace eng
