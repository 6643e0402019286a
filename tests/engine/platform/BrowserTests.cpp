/*
 * Checks which links Browser::OpenUrl accepts and what it returns when nothing can open them. The
 * BrowserTest cases swap the opener for a lambda that records each link and returns a chosen
 * result, so the link filter is tested alone. The BrowserSystemOpener cases leave that hook unset
 * and point PATH at a temporary folder, where the search for xdg-open finds a small script or
 * nothing.
 */
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace engine {
namespace {

class BrowserTest : public ::testing::Test {
protected:
    BrowserTest() {
        // The lambda captures this, so the hook must not outlive the fixture; the destructor
        // clears it.
        Browser::SetOpenerForTests([this](const std::string& url) {
            _opened.push_back(url);
            return _openerWorks;
        });
    }
    ~BrowserTest() override { Browser::SetOpenerForTests(nullptr); }

    std::vector<std::string> _opened;
    bool _openerWorks = true;
};

TEST_F(BrowserTest, OnlyPlainWebLinksAreOpened) {
    for (const char* good : {"https://example.com/privacy", "http://example.com",
                             "HTTPS://Example.com/a?b=c&d=$(id)", "https://example.com/%20x#frag"}) {
        _opened.clear();
        EXPECT_TRUE(Browser::OpenUrl(good)) << good;
        EXPECT_EQ(_opened, std::vector<std::string>{good});
    }
    for (const char* bad :
         {"", "file:///etc/passwd", "javascript:alert(1)", "--help", "ftp://example.com", "https://",
          "https:///etc/passwd", "https://example.com/a b", "https://example.com\n", "https://exa\tmple.com",
          "https://example.com/\x7F", " https://example.com"}) {
        _opened.clear();
        // A new capture for each link keeps the count at one; a shared one would add up over the
        // loop.
        LogCapture log;
        EXPECT_FALSE(Browser::OpenUrl(bad)) << bad;
        EXPECT_TRUE(_opened.empty()) << bad;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << bad;
    }
}

TEST_F(BrowserTest, OpenerFailureIsReported) {
    _openerWorks = false;
    EXPECT_FALSE(Browser::OpenUrl("https://example.com"));
}

class PathVariable {
public:
    // The old value is copied into a string first, because setenv may invalidate the pointer that
    // getenv returned.
    explicit PathVariable(const std::string& value) : _saved(std::getenv("PATH") ? std::getenv("PATH") : "") {
        ::setenv("PATH", value.c_str(), 1);
    }
    ~PathVariable() { ::setenv("PATH", _saved.c_str(), 1); }

private:
    std::string _saved;
};

// The real opener runs against a stand-in xdg-open that records its arguments, so no browser starts.
TEST(BrowserSystemOpener, PassesTheLinkAsOneArgumentWithoutAShell) {
    testing::TempFolder folder;
    const std::string record = folder.File("argv");
    // The script writes the argument count and then each argument, each followed by '|', so one
    // argument gives "1|<url>|". It fills a .part file and renames it, so the wait below cannot
    // see a half-written record. PATH holds only the test's bin folder, hence the full path to mv.
    folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + record +
                                     ".part\"\n/bin/mv \"" + record + ".part\" \"" + record + "\"\n");
    std::filesystem::permissions(folder.File("bin/xdg-open"), std::filesystem::perms::owner_all);
    const PathVariable path(folder.File("bin"));

    const std::string url = "https://example.com/?q=$(touch%20pwned);x=`id`&y='1'";
    ASSERT_TRUE(Browser::OpenUrl(url));
    // The script may still be running when OpenUrl returns, so this waits up to 500 x 10 ms = 5
    // seconds for its record.
    for (int i = 0; i < 500 && !FileSystem::Exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(FileSystem::ReadAllText(record), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(folder.File("bin/pwned")));
}

TEST(BrowserSystemOpener, MissingOpenerReturnsFalse) {
    testing::TempFolder emptyBin;
    const PathVariable path(emptyBin.Path());
    LogCapture log;
    EXPECT_FALSE(Browser::OpenUrl("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "xdg-open"));
}

} // namespace
} // namespace engine
