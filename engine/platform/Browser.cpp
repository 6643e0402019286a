#include "engine/platform/Browser.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {

namespace {

std::mutex openerMutex;
std::function<bool(const std::string&)> testOpener;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// The link goes to xdg-open as one argument with no shell in between, so it cannot run anything; the
// checks here keep it from being something other than a web page (file:, javascript:, an option).
bool SpawnSystemOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser must not read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Error("Cannot open \"{}\": starting xdg-open failed: {}", url, std::strerror(error));
        return false;
    }
    // Collect the opener's exit in the background so it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// A refused link may carry line breaks or escape codes; the log shows them as \xNN instead.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            out += fmt::format("\\x{:02X}", byte);
        else
            out += c;
    }
    return out;
}

} // namespace

bool Browser::IsAllowedUrl(const std::string& url) {
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    if (url.size() == schemeLength || url[schemeLength] == '/')
        return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

bool Browser::OpenUrl(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        Log::Error("Refusing to open \"{}\": only http:// and https:// links without spaces or control "
                   "characters are opened",
                   Printable(url));
        return false;
    }
    std::function<bool(const std::string&)> opener;
    {
        std::lock_guard lock(openerMutex);
        opener = testOpener;
    }
    Log::Info("Opening \"{}\" in the browser", url);
    return opener ? opener(url) : SpawnSystemOpener(url);
}

void Browser::SetOpenerForTests(std::function<bool(const std::string&)> opener) {
    std::lock_guard lock(openerMutex);
    testOpener = std::move(opener);
}

} // namespace engine
