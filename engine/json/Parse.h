#pragma once
#include "engine/json/RapidJson.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::json {

// How much a JSON text may hold before it counts as broken. Every file the game reads outlives the run
// that wrote it and may have been damaged or edited by hand; a text nested a few hundred thousand levels
// deep or grown to gigabytes must be refused like any other broken file, not crash the game or eat the
// memory of the device.
struct Limits {
    std::size_t maxBytes;
    std::size_t maxDepth; // objects and arrays open at once
};

// Files the game itself writes or is served: the save, the stored settings, the remote configuration,
// the decrypted key list. Real ones are a few kilobytes and a handful of levels deep.
inline constexpr Limits DataFileLimits{4u << 20, 64};
// Authored content: the configuration tree, scene files, model files, toolkit settings.
inline constexpr Limits ContentLimits{32u << 20, 128};

struct ParseOptions {
    Limits limits = DataFileLimits;
    // Hand-written content may carry comments and trailing commas.
    bool relaxed = false;
};

// The one JSON parser of the game: never recurses, allows Infinity and NaN, validates UTF-8 and refuses
// texts beyond the limits. True when `document` holds the text; otherwise false with `error` set to a
// message naming the line and column ("not valid JSON at line 3, column 7: ...", "nested deeper than
// 64 levels at line 1, column 65", "larger than 4194304 bytes"). The document is null after a failure.
bool Parse(std::string_view text, Document& document, const ParseOptions& options, std::string& error);

// How many bytes to read from a file before parsing it: one more than the limit, so an oversized file is
// seen to be too large without being read whole.
constexpr std::size_t ReadCap(const Limits& limits) {
    return limits.maxBytes + 1;
}

} // namespace engine::json
