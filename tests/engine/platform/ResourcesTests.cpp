/*
 * Tests how a resource name becomes a file below the content folder and which names are refused.
 * The fixture builds a small content folder inside a TempFolder, puts secret.txt next to it as a
 * target for names that climb out, and points Resources there. That setting is shared by the whole
 * process, so the earlier folder is remembered and put back.
 */
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        _root.Write("secret.txt", "outside");
        _root.Write("content/MainGameConfig.json", "{}");
        _root.Write("content/bot_names.txt", "Ace\nViper\n");
        _root.Write("content/QuilloGames/SdkKeySettings.json", "{\"_textKeys\":\"\"}");
        _root.Write("content/Level 1", "raw");
        // Must be read before the next line replaces it, or the destructor would restore a folder
        // that is about to be deleted.
        _previous = Resources::ContentFolder();
        Resources::SetContentFolder(_root.File("content"));
    }
    ~ResourcesTest() override { Resources::SetContentFolder(_previous); }

    testing::TempFolder _root;
    std::string _previous;
};

TEST_F(ResourcesTest, NamesResolveAsGivenThenJsonThenTxt) {
    struct Case {
        const char* name;
        const char* file;
    };
    // "Level 1" and "bot_names.txt" match as given, while "bot_names" matches neither as given nor
    // with .json and is found with .txt.
    for (const Case& c : {Case{"MainGameConfig", "MainGameConfig.json"}, Case{"bot_names", "bot_names.txt"},
                          Case{"QuilloGames/SdkKeySettings", "QuilloGames/SdkKeySettings.json"},
                          Case{"Level 1", "Level 1"}, Case{"bot_names.txt", "bot_names.txt"}}) {
        EXPECT_EQ(Resources::Find(c.name), _root.File("content/") + c.file) << c.name;
    }
    EXPECT_EQ(Resources::LoadText("bot_names"), "Ace\nViper\n");
    EXPECT_EQ(Resources::Find("NoSuchThing"), std::nullopt);
    EXPECT_EQ(Resources::Find("QuilloGames"), std::nullopt) << "a folder is not a resource";
}

TEST_F(ResourcesTest, MissingContentFolderIsReportedAndEmptyRestoresDefault) {
    LogCapture log;
    Resources::SetContentFolder(_root.File("nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, _root.File("nope")));
    Resources::SetContentFolder("");
    EXPECT_FALSE(Resources::ContentFolder().empty());
    EXPECT_NE(Resources::ContentFolder(), _root.File("nope"));
}

TEST_F(ResourcesTest, NamesReachingOutsideTheContentFolderAreRefused) {
    const std::string absolute = _root.File("secret.txt");
    // "../secret" names no file itself but would reach secret.txt once .txt is added, so the
    // refusal has to cover the added endings as well. The absolute path names a file that does
    // exist.
    for (const std::string& name :
         {std::string("../secret"), std::string("../secret.txt"), std::string("QuilloGames/../../secret"),
          std::string(".."), absolute, std::string("")}) {
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
    }
    // Dots inside a name are fine.
    _root.Write("content/a..b.txt", "ok");
    // Only a whole path part of ".." may be refused; searching the text for two dots would reject
    // this name too.
    EXPECT_EQ(Resources::LoadText("a..b"), "ok");
}

} // namespace
} // namespace engine
