// Feeds arbitrary bytes to the configuration loader: every input either loads or is refused with a
// ConfigurationError; anything else (a crash, another exception, a leak) is a bug.
#include "Configs/ConfigurationError.h"
#include "Configs/MainGameConfigLoader.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto config = Configs::MainGameConfigLoader::Parse(text, "fuzz-input.json");
        (void)config;
    } catch (const Configs::ConfigurationError&) {
    }
    return 0;
}
