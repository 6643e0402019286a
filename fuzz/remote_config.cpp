// Feeds arbitrary bytes to the remote-configuration reader, and what it keeps to the log's escaping: a
// served file either reads or is refused with a reason, and no key, value or A/B id it holds can put a
// control character into a log line.
#include "engine/analytics/RemoteConfigs.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void CheckShownSafely(const std::string& text) {
    for (const char c : engine::Log::Escape(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto configs = engine::RemoteConfigs::Parse(text, error);
    if (!configs) {
        if (error.empty())
            std::abort();
        return 0;
    }
    CheckShownSafely(error);
    for (const auto& [key, value] : configs->values) {
        CheckShownSafely(key);
        CheckShownSafely(value);
    }
    CheckShownSafely(configs->abId);
    CheckShownSafely(configs->abVariantId);
    return 0;
}
