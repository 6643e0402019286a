// Feeds arbitrary bytes to the stored-settings reader. Whatever reads as a settings file must write back
// to a text that reads again, write after write: a file the game wrote is never one it refuses at the next
// start (that would lose every setting, the first-launch marker among them). The texts need not be equal:
// a value of a kind the game never sets is kept as JSON, and RapidJSON's reader, used without its
// full-precision path, may move the last digits of a number in it at each write.
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string first;
    std::string error;
    if (!engine::Settings::RoundTrip(text, first, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    std::string written = first;
    for (int write = 0; write < 3; ++write) {
        std::string next;
        if (!engine::Settings::RoundTrip(written, next, error))
            std::abort();
        written = std::move(next);
    }
    return 0;
}
