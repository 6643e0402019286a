/*
 * Checks the briefing text on three levels: the static functions that format single lines, the
 * coroutine that types one string, and the full run in which four lines overlap and all but the
 * first dissolve. The fixture sets up two level configs, one with a mission name and one without,
 * and a typer with four labels. Typing at 20 characters a second makes one wait 0.05 seconds, and
 * the timed steps are multiples of that. Global variables are reset before and after each test
 * because they outlive it.
 */
#include "ScreensFixture.h"

#include "Data/DataHolder.h"
#include "Global/GlobalVariables.h"
#include "UI/Screens/InGame/OperationTextTyper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RichText.h"

#include <cstdio>

using namespace screens_test;
using UI::OperationTextTyper;

namespace {

// "Day N - " and something after it (the clock, in the machine's own format).
bool IsDayLine(const std::string& line, int day) {
    // The search from position 0 is a prefix test, and the size check asks for more than the
    // prefix: "Day 2 - " alone is refused.
    const std::string head = "Day " + std::to_string(day) + " - ";
    return line.size() > head.size() && line.rfind(head, 0) == 0;
}

// "Coordinates: a, b" with five decimals each, and the two numbers.
bool ReadCoordinates(const std::string& line, float& latitude, float& longitude) {
    char tail = 0;
    // The extra %c catches anything after the second number: it would raise the result to 3, so
    // exactly 2 means the line ends there.
    if (std::sscanf(line.c_str(), "Coordinates: %f, %f%c", &latitude, &longitude, &tail) != 2)
        return false;
    const auto comma = line.find(',');
    const auto firstDot = line.find('.');
    const auto lastDot = line.rfind('.');
    // Five decimals put the comma, or the end of the line, six places after the dot: in
    // "-12.50000," the dot is followed by five digits and then the comma.
    return comma != std::string::npos && firstDot + 6 == comma && lastDot + 6 == line.size();
}

constexpr float kTyping = 20.f;
constexpr float kErasing = 40.f;

class TyperTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        StartService();
        Global::GlobalVariables::ResetForTests();
        Global::GlobalVariables::currentLevelVariant = 1;
        // The counter differs from the variant, so the expected "Day 2" shows that the day follows
        // the counter, while the mission follows the variant.
        StaticData().GetDataHolder()->currentLevelCounter = 2;
        Config().levelConfigs.push_back({GameplayCore::LevelScenarioType::DestroyAllEnemies, "Storm"});
        // An empty mission name makes variant 2 fall back on the names of its scenario, added
        // next.
        Config().levelConfigs.push_back({GameplayCore::LevelScenarioType::DefendBase, ""});
        Config().levelScenariosPackConfig.levelScenarioConfigs.push_back(
            {GameplayCore::LevelScenarioType::DefendBase, {"Safe Harbour", "Steel Wall"}});

        Engine().Construct([&] {
            engine::GameObject* root = Engine().CreateGameObject("Briefing", &uiRoot->transform());
            root->AddComponent<engine::ui::RectTransform>()->Stretch();
            typer = root->AddComponent<OperationTextTyper>();
            typer->typingSpeed = kTyping;
            typer->erasingSpeed = kErasing;
            for (int i = 0; i < 4; ++i) {
                // The labels start with a leftover text, so a test can see that the typer clears
                // them.
                auto* line =
                    engine::ui::Controls::Label(root->transform(), "Line" + std::to_string(i), "stale");
                typer->texts.push_back(line);
            }
        });
    }
    void TearDown() override {
        Global::GlobalVariables::ResetForTests();
        ScreensTest::TearDown();
    }
    // Line gives the raw text with its colour tags, Seen the characters without them; hidden
    // characters still count in Seen.
    std::string Line(int i) const { return typer->texts[static_cast<std::size_t>(i)]->text; }
    std::string Seen(int i) const { return typer->texts[static_cast<std::size_t>(i)]->PlainText(); }

    OperationTextTyper* typer = nullptr;
};

TEST_F(TyperTest, BriefingLinesNameTheMissionDayCoordinatesAndVehicle) {
    EXPECT_EQ(OperationTextTyper::OperationLine("Storm"), "Operation - ''Storm''");
    EXPECT_EQ(OperationTextTyper::VehicleLine("Bayraktar"), "Vehicle - Bayraktar");
    // The last decimal is rounded, not cut: 170.123456 becomes 170.12346, and -12.5 is filled up
    // with zeros.
    EXPECT_EQ(OperationTextTyper::CoordinatesLine(-12.5f, 170.123456f), "Coordinates: -12.50000, 170.12346");
    EXPECT_TRUE(IsDayLine(OperationTextTyper::DayLine(2), 2));

    const auto lines = typer->BuildLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Operation - ''Storm''") << "the level's own mission wins";
    EXPECT_EQ(lines[1].rfind("Day 2 - ", 0), 0u);
    float latitude = 0.f, longitude = 0.f;
    ASSERT_TRUE(ReadCoordinates(lines[2], latitude, longitude)) << lines[2];
    EXPECT_LE(std::abs(latitude), 90.f);
    EXPECT_LE(std::abs(longitude), 180.f);

    // Without a mission of its own the level draws one of its scenario's.
    Global::GlobalVariables::currentLevelVariant = 2;
    // The name is drawn anew on each call, so ten draws are each checked against both names; the
    // test does not ask that both turn up.
    for (int i = 0; i < 10; ++i) {
        const std::string first = typer->BuildLines()[0];
        EXPECT_TRUE(first == "Operation - ''Safe Harbour''" || first == "Operation - ''Steel Wall''")
            << first;
    }
}

TEST_F(TyperTest, CharactersShowAsUnderscoresFirstAndBlanksTypeAtOnce) {
    Frames(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Line(i), "") << "lines start empty";
    // Runs the coroutine for a single label without Init, so no other line affects the timing.
    engine::StartCoroutine(*typer, typer->WriteString(typer->texts[0], "ab c"));
    Frames(1);
    EXPECT_EQ(Line(0), "_");
    // One wait turns the underscore into its character and the next brings the following
    // underscore, so a visible character takes two waits and a blank one: "_" at 0, "a" at 0.05,
    // "a_" at 0.10, "ab " at 0.20, "ab _" at 0.25 seconds.
    Step(1.f / kTyping);
    EXPECT_EQ(Line(0), "a");
    Step(1.f / kTyping);
    EXPECT_EQ(Line(0), "a_");
    Step(2.f / kTyping);
    EXPECT_EQ(Line(0), "ab ") << "the blank comes without an underscore";
    Step(1.f / kTyping);
    EXPECT_EQ(Line(0), "ab _");
    Step(2.f / kTyping);
    EXPECT_EQ(Line(0), "ab c");
}

TEST_F(TyperTest, LinesTypeOverlappingThenAllButTheFirstDissolveInPlace) {
    // Init is not given this list. The day and coordinates lines are therefore checked by their
    // form further down, and only the first and last by their exact text.
    const std::vector<std::string> lines = typer->BuildLines();
    typer->Init();
    Frames(1);
    // The second line starts once the first has had its length in characters plus a tenth of a second,
    // while the first (two waits per non-blank character) is still being written.
    const float secondStart = static_cast<float>(lines[0].size()) / kTyping + 0.1f;
    Step(secondStart - 0.05f);
    EXPECT_EQ(Line(1), "");
    EXPECT_NE(Seen(0), lines[0]);
    Step(0.1f);
    EXPECT_FALSE(Line(1).empty());
    EXPECT_NE(Seen(0), lines[0]) << "the first line is not finished yet";

    // The limit of 1800 frames ends the loop if typing never finishes, and the assertion after it
    // reports that.
    for (int i = 0; i < 60 * 30 && typer->IsTyping(); ++i)
        Frames(1);
    ASSERT_FALSE(typer->IsTyping());
    Step(1.f);
    EXPECT_EQ(Line(0), lines[0]) << "the operation line stays";
    for (int i = 1; i < 4; ++i) {
        // Every character is still there, each one transparent, so the line keeps its width.
        for (const engine::ui::TextRun& run : typer->texts[static_cast<std::size_t>(i)]->Runs())
            EXPECT_EQ(run.color.a, 0.f) << "line " << i << ": '" << run.text << "'";
    }
    EXPECT_TRUE(IsDayLine(Seen(1), 2)) << Seen(1);
    float latitude = 0.f, longitude = 0.f;
    EXPECT_TRUE(ReadCoordinates(Seen(2), latitude, longitude)) << Seen(2);
    EXPECT_EQ(Seen(3), lines[3]);
    // The clock stopped when the dissolving began.
    const std::string dayLine = Line(1);
    // Compares the raw text after more than two seconds, so a clock still running would show as a
    // change.
    Step(2.5f);
    EXPECT_EQ(Line(1), dayLine);
}

// The list holds glyph positions counted from zero, so {1} wraps the "b" in a fully transparent
// colour. The second check has four bytes but three glyphs; its literal is split because a "c"
// right after \xA9 would be read as another hex digit.
TEST_F(TyperTest, UpdateTextHidesTheListedCharacters) {
    OperationTextTyper::UpdateText(OperationTextTyper::ToGlyphs("abc"), typer->texts[0], {1});
    EXPECT_EQ(Line(0), "a<color=#00000000>b</color>c");
    // A localised date may hold multi-byte letters: each is one character.
    EXPECT_EQ(OperationTextTyper::ToGlyphs("d\xC3\xA9"
                                           "c")
                  .size(),
              3u);
}

} // namespace
