#pragma once
#include <string>

namespace Quillo::QuilloToolKit::Runtime {

// Build-time settings of the toolkit, kept out of the code: the resource "QuilloGames/ToolkitBuildSettings"
// holds the cipher key and initialisation vector that encrypted the shipped key list, whether the
// toolkit's log outlet writes anything, and the build number reported to analytics. The environment
// variables QUILLO_KEYLIST_KEY, QUILLO_KEYLIST_IV and QUILLO_DEBUG_LOG override the file, so a build
// machine can supply its own cipher values without editing content.
struct ToolkitBuildSettings {
    static constexpr const char* ResourceName = "QuilloGames/ToolkitBuildSettings";

    std::string keyListCipherKey; // 32 ASCII characters
    std::string keyListCipherIv;  // 16 ASCII characters
    bool debugLog = false;
    std::string buildVersion = "0.0.0";

    // Read once from the resource and the environment; a missing or broken file is reported in the
    // engine's log and leaves the defaults (no cipher values: the key list then reads as empty).
    static const ToolkitBuildSettings& Current();
    // Reads the resource and the environment again (after a test changed either).
    static void Reload();
};

} // namespace Quillo::QuilloToolKit::Runtime
