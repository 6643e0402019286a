// analytics_dump: prints the events stored by the analytics and attribution services, oldest first.
//
//   analytics_dump [--data-dir DIR | --db FILE] [--session ID] [--category NAME] [--last N] [--json]
#include "engine/analytics/AnalyticsStore.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr const char* Usage =
    "usage: analytics_dump [--data-dir DIR | --db FILE] [--session ID] [--category NAME] [--last N] "
    "[--json]\n"
    "\n"
    "--data-dir DIR  the game's data folder (default: the one the game uses)\n"
    "--db FILE       a store file to read instead\n"
    "--session ID    only events of this session\n"
    "--category NAME only events of this category (progression, design, ads, impression, session_start,\n"
    "                session_end, attribution)\n"
    "--last N        only the newest N events\n"
    "--json          one JSON object per line instead of columns\n";

// After a successful Parse, db holds the path to open, whether it was given, built from --data-dir
// or taken from the default.
struct Options {
    std::string db;
    engine::EventQuery query;
    bool json = false;
};

// Reads the arguments from left to right, and a repeated option keeps its last value. On bad input
// it prints the reason and returns nothing, and main then adds the usage text.
std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    std::string dataDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Ends the program at once, so later arguments are not checked. Help that was asked for
        // goes to standard output with exit code 0, while usage after an error goes to standard
        // error.
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            std::exit(0);
        }
        // The only option without a value besides help, so it must be handled before the check
        // below, which would reject it as the last argument.
        if (arg == "--json") {
            options.json = true;
            continue;
        }
        // Every option from here on needs a following argument. A final "--last" is reported as a
        // missing value, a final "foo" as an unexpected argument.
        if (i + 1 >= argc) {
            std::cerr << "analytics_dump: "
                      << (arg.rfind("--", 0) == 0 ? "missing value for " : "unexpected argument ") << "\""
                      << arg << "\"\n";
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like: "--db --json" names a file called
        // "--json".
        const std::string value = argv[++i];
        if (arg == "--data-dir") {
            dataDir = value;
        } else if (arg == "--db") {
            options.db = value;
        } else if (arg == "--session") {
            options.query.sessionId = value;
        } else if (arg == "--category") {
            options.query.category = value;
        } else if (arg == "--last") {
            int n = 0;
            // from_chars stops at the first character that does not fit without calling it an
            // error, so the end is compared too: "12x" yields 12 but stops at "x" and is refused.
            // Empty text and numbers too large for int set the error, and "-1" parses but fails
            // the range check.
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (error != std::errc() || end != value.data() + value.size() || n < 0) {
                std::cerr << "analytics_dump: --last needs a whole number of 0 or more, not \"" << value
                          << "\"\n";
                return std::nullopt;
            }
            options.query.last = n;
        } else {
            std::cerr << "analytics_dump: unknown option \"" << arg << "\"\n";
            return std::nullopt;
        }
    }
    if (!dataDir.empty() && !options.db.empty()) {
        std::cerr << "analytics_dump: give --data-dir or --db, not both\n";
        return std::nullopt;
    }
    // An empty value counts as not given, so both options fall back to the defaults here.
    if (options.db.empty())
        options.db = engine::FileSystem::Join(dataDir.empty() ? engine::DataFolder::DefaultPath() : dataDir,
                                              engine::AnalyticsStore::DefaultFileName);
    return options;
}

void PrintJson(const engine::StoredEvent& e) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("id");
    writer.Int64(e.id);
    writer.Key("session_id");
    writer.String(e.sessionId);
    writer.Key("client_ts");
    writer.Int64(e.clientTimestamp);
    writer.Key("client_time");
    writer.String(e.clientTime);
    writer.Key("session_seconds");
    writer.Double(e.sessionSeconds);
    writer.Key("category");
    writer.String(e.category);
    writer.Key("event_id");
    writer.String(e.eventId);
    writer.Key("fields");
    // Writes the stored text as it is, so it nests as an object instead of a quoted string. It is
    // neither checked nor escaped: the line is valid JSON only if the stored text is.
    writer.RawValue(e.fields.c_str(), e.fields.size(), rapidjson::kObjectType);
    writer.Key("build");
    writer.String(e.build);
    writer.EndObject();
    // The plain Writer adds no line breaks and escapes those inside strings, which keeps one event
    // to a line.
    std::cout << buffer.GetString() << "\n";
}

} // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    const auto options = Parse(argc, argv);
    // Exit code 2 means a bad command line and 1 a store that could not be opened. A query that
    // matches nothing still ends with 0.
    if (!options) {
        std::cerr << Usage;
        return 2;
    }
    engine::AnalyticsStore store;
    if (!store.OpenReadOnly(options->db))
        return 1;
    const auto events = store.Read(options->query);
    for (const auto& e : events) {
        if (options->json) {
            PrintJson(e);
            continue;
        }
        // The widths are minimums: longer text is not cut but pushes the later columns to the
        // right. The cast matches %lld on platforms where a 64-bit integer is a plain long.
        std::printf("%6lld  %s  %s  +%.1fs  %-13s  %-28s  %s\n", static_cast<long long>(e.id),
                    e.clientTime.c_str(), e.sessionId.c_str(), e.sessionSeconds, e.category.c_str(),
                    e.eventId.c_str(), e.fields.c_str());
    }
    // Standard output may be buffered, so it is flushed to keep the events ahead of the count when
    // both streams go to the same place. The count uses standard error, so piped output holds
    // events only.
    std::fflush(stdout);
    std::cerr << events.size() << " event(s) in \"" << options->db << "\"\n";
    return 0;
}
