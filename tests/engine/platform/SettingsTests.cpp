/*
 * Tests that Settings keeps typed values in settings.json in the data folder and copes with
 * damaged files and failed writes. The fixture gives each test its own data folder. Reload() makes
 * Settings forget what it holds, and the next access reads the file again, so tests call it
 * between a change and its check to prove the value reached the disk. Some tests also read or
 * write the file directly, to check its exact text or to plant a bad one.
 */
#include "FaultyFileLayer.h"
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        // The folder is switched before Reload, so the values read next come from this test's
        // folder.
        DataFolder::Override(_folder.Path());
        Settings::Reload();
    }
    ~SettingsTest() override {
        Settings::Reload();
        DataFolder::Override("");
    }

    std::string FileText() const {
        return FileSystem::ReadAllText(_folder.File("settings.json")).value_or("");
    }

    testing::TempFolder _folder;
};

TEST_F(SettingsTest, ValuesPersistAcrossReloadWithTheirTypes) {
    Settings::SetInt("firstLaunch", 1);
    Settings::SetFloat("volume", 0.1f);
    Settings::SetFloat("whole", 2.f);
    Settings::SetString("name", "Ace \"Maverick\" \xC3\xA9");
    Settings::Reload();

    EXPECT_EQ(Settings::GetInt("firstLaunch"), 1);
    EXPECT_EQ(Settings::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Settings::GetFloat("whole"), 2.f);
    EXPECT_EQ(Settings::GetString("name"), "Ace \"Maverick\" \xC3\xA9");

    // Parsed apart from Settings, so the types in the file itself are checked.
    rapidjson::Document file;
    file.Parse(FileText().c_str());
    ASSERT_TRUE(file.IsObject()) << FileText();
    EXPECT_TRUE(file["firstLaunch"].IsInt());
    EXPECT_TRUE(file["whole"].IsDouble()) << "a whole float must not read back as an int";
    // 0.1f is not exactly 0.1; printed with the digits of a double it would be
    // 0.10000000149011612. The short form still reads back as the same float.
    EXPECT_NE(FileText().find("\"volume\":0.1"), std::string::npos) << "floats are written in shortest form";
}

TEST_F(SettingsTest, TypeMismatchOrMissingKeyGivesFallback) {
    Settings::SetInt("i", 5);
    Settings::SetFloat("f", 1.5f);
    Settings::SetString("s", "7");
    // Nothing is converted between types: the int 5 is not handed out as 5.0, nor the string "7"
    // as 7.
    EXPECT_EQ(Settings::GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(Settings::GetString("i", "fb"), "fb");
    EXPECT_EQ(Settings::GetInt("f", -1), -1);
    EXPECT_EQ(Settings::GetInt("s", -1), -1);
    EXPECT_EQ(Settings::GetInt("absent", 42), 42);
    EXPECT_FALSE(Settings::HasKey("absent"));
}

TEST_F(SettingsTest, DeletionsPersist) {
    Settings::SetInt("a", 1);
    Settings::SetInt("b", 2);
    Settings::DeleteKey("a");
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_TRUE(Settings::HasKey("b"));
    Settings::DeleteAll();
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("b"));
    // Deleting everything leaves a file with an empty object, not a missing file.
    EXPECT_EQ(FileText(), "{}");
}

TEST_F(SettingsTest, CorruptFileIsMovedAsideAndSettingsStartEmpty) {
    // The cases are JSON cut off half-way, valid JSON that is not an object, an empty file, and
    // bytes that are not UTF-8.
    for (const std::string corrupt : {"{\"playedTime\": 12", "[1, 2]", "", "\xFF\xFE garbage"}) {
        SCOPED_TRACE(corrupt);
        _folder.Write("settings.json", corrupt);
        Settings::Reload();
        // Started after Reload and still sees the error, because the file is read at the first
        // access and not by Reload itself.
        LogCapture log;
        EXPECT_EQ(Settings::GetInt("playedTime", -1), -1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, _folder.File("settings.json")));

        std::string aside;
        // The part of the name after "corrupt-" is not fixed here, so the file is found by its
        // beginning; rfind with position 0 matches only at the start.
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
            if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
                aside = entry.path().string();
        ASSERT_FALSE(aside.empty()) << _folder.Listing();
        EXPECT_EQ(FileSystem::ReadAllText(aside), corrupt);
        // Removed so that the next round can only find its own file.
        std::filesystem::remove(aside);

        // The next change writes a fresh, valid file.
        Settings::SetInt("playedTime", 3);
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("playedTime"), 3);
    }
}

TEST_F(SettingsTest, ValuesOfOtherKindsSurviveAWrite) {
    // No Reload is needed after planting the file: the fixture left nothing loaded, so SetInt
    // reads it before making its change.
    _folder.Write("settings.json", R"({"flag":true,"list":[1,2],"big":5000000000,"n":1})");
    Settings::SetInt("n", 2);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("n"), 2);
    // 5000000000 does not fit in an int. The fallback is returned, not the cut-off value
    // 705032704, and the number stays whole in the file.
    EXPECT_EQ(Settings::GetInt("big", -1), -1);
    // Keys come out sorted by name, so "big" moves to the front although it stood third.
    EXPECT_EQ(FileText(), R"({"big":5000000000,"flag":true,"list":[1,2],"n":2})");
}

TEST_F(SettingsTest, ChangingTheDataFolderReadsTheNewFolder) {
    Settings::SetInt("where", 1);
    testing::TempFolder other;
    other.Write("settings.json", R"({"where":2})");
    // There is no Reload here on purpose: Settings has to notice the new folder by itself, and
    // again when it changes back.
    DataFolder::Override(other.Path());
    EXPECT_EQ(Settings::GetInt("where"), 2);
    DataFolder::Override(_folder.Path());
    EXPECT_EQ(Settings::GetInt("where"), 1);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(SettingsTest, AFileTooDeepOrTooLargeIsMovedAsideLikeACorruptOne) {
    // The first text nests 200,000 arrays, which could exhaust the stack of a recursive parser.
    // The second is valid, flat JSON, but its string alone is 5 x 1,048,576 = 5,242,880 bytes, so
    // only its size can rule it out.
    for (const std::string& hostile : {std::string(200'000, '[') + std::string(200'000, ']'),
                                       "{\"big\":\"" + std::string(5u << 20, 'x') + "\"}"}) {
        _folder.Write("settings.json", hostile);
        Settings::Reload();
        LogCapture log;
        EXPECT_EQ(Settings::GetInt("firstLaunch", -1), -1);
        EXPECT_TRUE(Settings::StoredValuesWereLost());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is corrupt")) << _folder.Listing();
        EXPECT_FALSE(FileSystem::Exists(_folder.File("settings.json")));
        // Empties the folder, including the file moved aside, before the next round.
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
            std::filesystem::remove(entry.path());
    }
}

TEST_F(SettingsTest, AFailedWriteIsLoggedAndRetriedAtTheNextWrite) {
    // Written while writes still work, so there is an old file whose contents can be checked after
    // the failures.
    Settings::SetInt("kept", 1);
    {
        // Lives only inside this block, so the write after it succeeds again.
        testing::FaultyFileLayer layer;
        layer.ReadOnlyFolders();
        LogCapture log;
        EXPECT_FALSE(Settings::SetInt("firstLaunch", 1));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "written again at the next change"));
        EXPECT_TRUE(Settings::HasKey("firstLaunch")) << "the value holds for this session";
        // The same value set again is no reason to skip the write that is owed.
        EXPECT_FALSE(Settings::SetInt("firstLaunch", 1));
        EXPECT_FALSE(Settings::Flush());
        // Two SetInt calls and one Flush make three tries with two lines each.
        EXPECT_EQ(log.Count(LogLevel::Error), 6)
            << "each try fails with a line from the file layer and one here";
        EXPECT_EQ(FileText(), "{\"kept\":1}") << "the old file is untouched";
    }
    // Changing another key writes the whole set of values, so the owed "firstLaunch" goes out with
    // it. The Reload then shows that it came from the file and not from memory.
    EXPECT_TRUE(Settings::SetInt("other", 2));
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("firstLaunch"), 1);
    EXPECT_EQ(Settings::GetInt("kept"), 1);
    EXPECT_EQ(Settings::GetInt("other"), 2);
}

} // namespace
} // namespace engine
