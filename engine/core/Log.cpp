#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
};
LogState& State() {
    static LogState state;
    return state;
}
} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // Sinks are copied out so a sink may log or remove itself without deadlocking.
    std::vector<Sink> sinks;
    bool console;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
        console = s.console && level >= s.consoleLevel;
    }
    LogEntry entry{level, std::string(message)};
    if (console)
        std::fprintf(stderr, "[%s] %s\n", ToString(level), entry.message.c_str());
    for (auto& sink : sinks)
        sink(entry);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetConsoleLevel(LogLevel minimum) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = minimum;
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

LogCapture::LogCapture() {
    _id = Log::AddSink([this](const LogEntry& e) { _entries.push_back(e); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_id);
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& e : _entries)
        if (e.message.find(text) != std::string::npos)
            return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& e : _entries)
        if (e.level == level && e.message.find(text) != std::string::npos)
            return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& e : _entries)
        if (e.level == level)
            ++n;
    return n;
}

} // namespace engine
