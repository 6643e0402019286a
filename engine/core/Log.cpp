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
// Length of the UTF-8 sequence at `i` and its code point, or 0 when the bytes there are not one.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// C1 controls, line and paragraph separators and the bidirectional overrides and isolates, which make a
// terminal or viewer show text other than what is there.
bool IsHiddenControl(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

// `escapeAll`: also line breaks and backslashes (text from outside); otherwise a message keeps its line
// breaks and escapes, and only what a sink must never receive is replaced.
std::string Escaped(std::string_view text, bool escapeAll) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            char32_t codePoint = 0;
            const std::size_t length = DecodeUtf8(text, i, codePoint);
            if (length == 0)
                out += fmt::format("\\x{:02x}", c);
            else if (IsHiddenControl(codePoint))
                out += fmt::format("\\u{:04x}", static_cast<unsigned>(codePoint));
            else
                out.append(text.substr(i, length));
            i += length == 0 ? 1 : length;
            continue;
        }
        if (c == '\\' && escapeAll)
            out += "\\\\";
        else if (c == '\n')
            out += escapeAll ? "\\n" : "\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += escapeAll ? "\\t" : "\t";
        else if (c < 0x20 || c == 0x7F)
            out += fmt::format("\\x{:02x}", c);
        else
            out += static_cast<char>(c);
        ++i;
    }
    return out;
}

bool NeedsCleaning(std::string_view text) {
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\n' && c != '\t') || c >= 0x7F)
            return true;
    }
    return false;
}

// Later lines of a message are indented on the console, so no line of a message can pass for an entry.
std::string Indented(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (const char c : message) {
        out += c;
        if (c == '\n')
            out += "    ";
    }
    return out;
}

} // namespace

std::string Log::Escape(std::string_view text) {
    return Escaped(text, true);
}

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
    LogEntry entry{level, NeedsCleaning(message) ? Escaped(message, false) : std::string(message)};
    if (console) {
        const std::string shown =
            entry.message.find('\n') == std::string::npos ? entry.message : Indented(entry.message);
        std::fprintf(stderr, "[%s] %s\n", ToString(level), shown.c_str());
    }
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
