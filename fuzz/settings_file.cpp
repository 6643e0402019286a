// Feeds arbitrary bytes to the stored-settings reader. Whatever reads as a settings file must write back
// to a text that reads again and writes back the same, so a reload and a write never change the settings.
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
    std::string encoded;
    std::string error;
    if (!engine::Settings::RoundTrip(text, encoded, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    std::string again;
    if (!engine::Settings::RoundTrip(encoded, again, error) || again != encoded)
        std::abort();
    return 0;
}
