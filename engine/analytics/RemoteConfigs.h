#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The remote configuration the analytics service serves: values by key, and the A/B test the player is in.
// Read from a JSON file in the data folder:
//   {"configs": {"inters_cd": "45", "inters_level": 3}, "ab_id": "interstitials-1", "ab_variant_id": "B"}
// Values may be texts, numbers or flags; they are served as text.
struct RemoteConfigs {
    static constexpr const char* DefaultFileName = "remote_config.json";

    std::map<std::string, std::string> values;
    std::string abId;
    std::string abVariantId;

    // nullopt with `error` set when the text is not such an object; a single unusable value is skipped
    // and named in `error` while the rest are kept.
    static std::optional<RemoteConfigs> Parse(std::string_view json, std::string& error);

    bool operator==(const RemoteConfigs&) const = default;
};

} // namespace engine
