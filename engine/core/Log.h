#pragma once
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The engine's log. Lines go to every sink; by default one sink prints to stderr. Whatever a message
// holds, the control characters in it reach no sink (only the line breaks of a message written in several
// lines, whose later lines the console indents); text from files should still pass through Escape.
// Tests add a LogCapture to read what was written.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... Args> static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args> static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Text from outside the program (file contents, keys, names) as it may be shown in a log line:
    // control characters, line breaks, bytes that are not UTF-8 and the Unicode controls that reorder
    // or break lines come out as visible escapes ("\x1b", "\n", "\u202e"), and a backslash as "\\",
    // so such text can neither drive the terminal nor forge a line of its own.
    static std::string Escape(std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Console output: on by default; tests and the headless runner may mute it or lower it to warnings.
    static void SetConsoleLevel(LogLevel minimum);
    static void SetConsoleEnabled(bool enabled);
};

// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    int _id;
    std::vector<LogEntry> _entries;
};

} // namespace engine
