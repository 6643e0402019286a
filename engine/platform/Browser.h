#pragma once
#include <functional>
#include <string>

namespace engine {

// Opens web links (privacy policy, store page) in the user's browser.
class Browser {
public:
    // Only http:// and https:// links without whitespace or control characters are opened; anything else
    // is refused with an error in the log. Starts the system's opener without waiting for it and returns
    // false when it cannot be started.
    static bool OpenUrl(const std::string& url);
    // True for the links OpenUrl accepts.
    static bool IsAllowedUrl(const std::string& url);
    // Replaces the system opener (tests, headless runs); nullptr restores it. Receives only allowed links.
    static void SetOpenerForTests(std::function<bool(const std::string&)> opener);
};

} // namespace engine
