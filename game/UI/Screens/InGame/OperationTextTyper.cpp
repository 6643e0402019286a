/*
 * Runs the level briefing: four lines are built once, typed glyph by glyph in overlapping
 * coroutines, left to stand, then dissolved from the bottom up to the operation line, which stays.
 * TypingRoutine sets the pace, and the per-line routines it starts write the shared labels on
 * their own time. The first erase raises a flag that stops the day line's running clock, and each
 * finished erase records its label so that InkRect leaves it out of the area the briefing covers.
 * Text is handled as whole UTF-8 characters throughout, so no redraw cuts one in half.
 */
#include "UI/Screens/InGame/OperationTextTyper.h"

#include "Configs/AircraftConfig.h"
#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Global/GlobalVariables.h"
#include "Helpers/CalculationHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Aircrafts/AircraftsService.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <fmt/format.h>

namespace UI {
namespace {

// Clicks come at most this often per second; each gap is jittered by a quarter either way.
constexpr float kTypingSoundsPerSecond = 15.f;
// Seconds added to each line's wait, so that even an empty line holds the next one back a little.
constexpr float kLineStartSlack = 0.1f;
// Counted from the end of the last line's wait, when that line is only about half typed, so the
// finished briefing stands for less than this.
constexpr float kBriefingStandSeconds = 2.f;
// A line starts dissolving once the one below it is this far through.
constexpr float kEraseOverlap = 0.6f;
constexpr int kRouletteEraseSpins = 3;

// Glues the first `count` glyphs back together; a count past the end gives the whole text.
std::string Join(const OperationTextTyper::Glyphs& glyphs, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count && i < glyphs.size(); ++i)
        out += glyphs[i];
    return out;
}

// Turns a speed in characters per second into seconds per character: 20 gives 0.05. Zero or a
// negative speed gives no delay instead of a division by zero.
float PerCharacter(float speed) {
    return speed > 0.f ? 1.f / speed : 0.f;
}

} // namespace

// WriteString appends to what a label holds, so the labels have to be empty before typing starts.
void OperationTextTyper::Awake() {
    for (engine::ui::Text* text : texts)
        if (text)
            text->text.clear();
}

// Call it once, after Awake: a second call would start another routine appending to the same
// labels.
void OperationTextTyper::Init() {
    _audioService = Infrastructure::AllServices::Container().Single<MyServices::AudioService>();
    engine::StartCoroutine(*this, TypingRoutine());
}

// Splits UTF-8 by the lead byte, which tells how many bytes the character takes: 0xC3 0xA9 becomes
// one two-byte glyph. A stray continuation byte falls through as a glyph of its own.
OperationTextTyper::Glyphs OperationTextTyper::ToGlyphs(const std::string& text) {
    Glyphs glyphs;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // Text cut off in the middle of a character must not count past its end: a lone 0xE2 as
        // the last byte asks for three bytes and gets one.
        length = std::min(length, text.size() - i);
        glyphs.push_back(text.substr(i, length));
        i += length;
    }
    return glyphs;
}

std::string OperationTextTyper::OperationLine(const std::string& mission) {
    return "Operation - ''" + mission + "''";
}

std::string OperationTextTyper::DayLine(int level) {
    return fmt::format("Day {0} - {1}", level, engine::DateTime::Now().ToDisplayString());
}

std::string OperationTextTyper::CoordinatesLine(float latitude, float longitude) {
    return fmt::format("Coordinates: {0:.5f}, {1:.5f}", latitude, longitude);
}

std::string OperationTextTyper::VehicleLine(const std::string& title) {
    return "Vehicle - " + title;
}

// The order of the lines matters: TypingRoutine treats index 1 as the day line and keeps index 0
// on the screen. The mission and coordinates are drawn at random, so a second call would give
// different text.
std::vector<std::string> OperationTextTyper::BuildLines() const {
    auto& services = Infrastructure::AllServices::Container();
    auto* data = services.Single<MyServices::StaticDataService>();
    const Configs::MainGameConfig* config = data ? data->GetMainGameConfig() : nullptr;
    const Data::DataHolder* holder = data ? data->GetDataHolder() : nullptr;

    std::string mission;
    const int variant = Global::GlobalVariables::currentLevelVariant;
    // Variants count from 1, so variant 3 reads levelConfigs[2]. Outside the range the mission
    // stays empty and the line shows bare quotes.
    if (config && variant >= 1 && variant <= static_cast<int>(config->levelConfigs.size())) {
        const Configs::LevelConfig& level = config->levelConfigs[static_cast<std::size_t>(variant - 1)];
        mission = level.customScenarioMission;
        const Configs::LevelScenarioConfig* scenario =
            config->levelScenariosPackConfig.GetConfig(level.scenarioType);
        // The level's own mission wins; one of the scenario's variants is drawn only when it is
        // empty.
        if (mission.empty() && scenario && !scenario->missionVariants.empty())
            mission = Helpers::CalculationHelper::RandomInList(scenario->missionVariants);
    }
    auto& random = engine::Random::Shared();
    const float latitude = random.Range(-90.f, 90.f);
    const float longitude = random.Range(-180.f, 180.f);

    std::string title;
    if (auto* aircrafts = services.Single<MyServices::AircraftsService>())
        if (const Configs::AircraftConfig* aircraft = aircrafts->GetActiveAircraftConfig())
            title = aircraft->title;
    return {OperationLine(mission), DayLine(holder ? holder->currentLevelCounter : 0),
            CoordinatesLine(latitude, longitude), VehicleLine(title)};
}

engine::Routine OperationTextTyper::TypingRoutine() {
    _isTyping = true;
    const std::vector<std::string> lines = BuildLines();
    auto* data = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    const int level = data && data->GetDataHolder() ? data->GetDataHolder()->currentLevelCounter : 0;
    // Labels beyond the lines stay blank, and lines beyond the labels are not shown.
    const std::size_t count = std::min(lines.size(), texts.size());

    for (std::size_t i = 0; i < count; ++i) {
        if (i == 1)
            engine::StartCoroutine(*this, WriteDayString(texts[i], level));
        else
            engine::StartCoroutine(*this, WriteString(texts[i], lines[i]));
        // The next line starts while this one is about half written, so the lines type overlapping.
        const auto length = static_cast<float>(ToGlyphs(lines[i]).size());
        // A glyph other than a space takes two steps to type but is counted as one here. At a
        // typingSpeed of 20, a line of 20 glyphs waits 1.1 seconds while typing it takes up to 2.
        co_await engine::WaitForSeconds{length * PerCharacter(typingSpeed) + kLineStartSlack};
    }
    co_await engine::WaitForSeconds{kBriefingStandSeconds};

    // The operation line stays; the others dissolve from the bottom up, overlapping.
    for (std::size_t i = count; i-- > 1;) {
        // With four lines this runs for 3, 2 and 1. The stored strings are reused, since building
        // them again would draw new random values.
        engine::StartCoroutine(*this, EraseTextRandomly(texts[i], lines[i]));
        const auto length = static_cast<float>(ToGlyphs(lines[i]).size());
        co_await engine::WaitForSeconds{length * PerCharacter(erasingSpeed) * kEraseOverlap};
    }
    // The last wait covers only part of an erase, so the flag drops while the day line is still
    // dissolving.
    _isTyping = false;
}

// Shows an underscore as a cursor for one step, then the glyph for another; a space takes a single
// step without cursor or click. "ab c" thus takes seven steps. The text comes by value because the
// coroutine outlives the caller's string.
engine::Routine OperationTextTyper::WriteString(engine::ui::Text* textDisplay, std::string textToType) {
    if (!textDisplay)
        co_return;
    const float step = PerCharacter(typingSpeed);
    for (const std::string& c : ToGlyphs(textToType)) {
        if (c == " ") {
            textDisplay->text += c;
            co_await engine::WaitForSeconds{step};
            continue;
        }
        textDisplay->text += "_";
        co_await engine::WaitForSeconds{step};
        // Removes the cursor, which is one byte long. It must still be the last character, so
        // nothing else may write to this label during the wait.
        textDisplay->text.pop_back();
        textDisplay->text += c;
        PlayTypingSound();
        co_await engine::WaitForSeconds{step};
    }
}

// Rebuilds the label from a fresh DayLine instead of appending, so glyphs already typed can change
// too. The length is checked anew each round because the formatted time may grow or shrink.
engine::Routine OperationTextTyper::WriteDayString(engine::ui::Text* textDisplay, int level) {
    if (!textDisplay)
        co_return;
    const float step = PerCharacter(typingSpeed);
    // The line is formatted again after every character, so its clock runs on while it is typed.
    for (std::size_t i = 0;; ++i) {
        Glyphs line = ToGlyphs(DayLine(level));
        if (i >= line.size())
            break;
        if (line[i] == " ") {
            textDisplay->text = Join(line, i + 1);
            co_await engine::WaitForSeconds{step};
            continue;
        }
        textDisplay->text = Join(line, i) + "_";
        co_await engine::WaitForSeconds{step};
        textDisplay->text = Join(ToGlyphs(DayLine(level)), i + 1);
        PlayTypingSound();
        co_await engine::WaitForSeconds{step};
    }
    engine::StartCoroutine(*this, TimeIncreasing(textDisplay, level));
}

// Keeps the day line's clock going once it is typed, refreshing it about once a second until an
// erase begins.
engine::Routine OperationTextTyper::TimeIncreasing(engine::ui::Text* textDisplay, int level) {
    float timer = 1.f;
    while (true) {
        timer -= engine().time().deltaTime;
        if (timer <= 0.f) {
            timer = 1.f;
            textDisplay->text = DayLine(level);
        }
        if (_isErasing)
            co_return;
        co_await engine::NextFrame{};
    }
}

// Hides the glyphs one per step in random order, drawing again whenever an index has already been
// used. `drawn` makes that check quick, while `hidden` is the list UpdateText takes.
engine::Routine OperationTextTyper::EraseTextRandomly(engine::ui::Text* textMesh, std::string textToErase) {
    // Set before the null check, so the clock stops even when the bottom label is missing.
    _isErasing = true;
    if (!textMesh)
        co_return;
    const Glyphs glyphs = ToGlyphs(textToErase);
    const int length = static_cast<int>(glyphs.size());
    std::vector<int> hidden;
    std::vector<bool> drawn(glyphs.size(), false);
    auto& random = engine::Random::Shared();
    const float step = PerCharacter(erasingSpeed);
    for (int n = 0; n < length; ++n) {
        int index = random.Range(0, length);
        while (drawn[static_cast<std::size_t>(index)])
            index = random.Range(0, length);
        drawn[static_cast<std::size_t>(index)] = true;
        hidden.push_back(index);
        UpdateText(glyphs, textMesh, hidden);
        co_await engine::WaitForSeconds{step};
    }
    // The label still holds its transparent glyphs and is not empty, so InkRect needs this list to
    // know that nothing shows.
    _dissolved.push_back(textMesh);
}

// Joins the screen boxes of the lines that still show something; empty when none does.
std::optional<engine::ui::Rect> OperationTextTyper::InkRect() const {
    std::optional<engine::ui::Rect> ink;
    _inkWidths.resize(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const engine::ui::Text* line = texts[i];
        if (!line || line->text.empty() || !line->gameObject().ActiveInHierarchy() ||
            std::find(_dissolved.begin(), _dissolved.end(), line) != _dissolved.end())
            continue;
        auto& [measured, width] = _inkWidths[i];
        // Measures again only when the text has changed, as this is asked for several times a
        // frame.
        if (measured != line->text) {
            measured = line->text;
            width = line->PreferredWidth();
        }
        const engine::ui::RectTransform* rect = engine::ui::RectOf(line->gameObject());
        if (!rect)
            continue;
        const engine::Vec2 size = rect->Size();
        if (size.x <= 0.f)
            continue;
        // The lines are written from their left edge. Their boxes are asked for several times a frame and
        // the lines stand still while the briefing is typed: each line's remembered placement answers.
        const engine::ui::Rect box = rect->ScreenRect();
        // Scales the text's width from the label's units to the screen's: 50 in a label 200 wide
        // that covers 400 on screen gives 100. Text wider than its label counts only up to the
        // label's edge.
        const engine::ui::Rect written{box.x, box.y, std::min(box.width, width * box.width / size.x),
                                       box.height};
        ink = ink ? engine::ui::Rect::MinMax(glm::min(ink->Min(), written.Min()),
                                             glm::max(ink->Max(), written.Max()))
                  : written;
    }
    return ink;
}

// The overlapping lines share one next-click time, so typing two at once does not double the
// clicks. A click that comes too early is dropped, not delayed.
void OperationTextTyper::PlayTypingSound() {
    const auto now = static_cast<float>(engine().time().time);
    if (now < _textTypingSoundTime)
        return;
    // Gives gaps of 0.05 to about 0.083 seconds.
    _textTypingSoundTime = now + engine::Random::Shared().Range(0.75f, 1.25f) / kTypingSoundsPerSecond;
    if (_audioService)
        _audioService->PlaySound(MyServices::SoundType::SFX, MyServices::SoundClipType::TextTyping, 0.f);
}

void OperationTextTyper::UpdateText(const Glyphs& currentText, engine::ui::Text* textDisplay,
                                    const std::vector<int>& toDisableCharIndexes) {
    if (!textDisplay)
        return;
    std::string out;
    for (std::size_t i = 0; i < currentText.size(); ++i) {
        const bool hidden = std::find(toDisableCharIndexes.begin(), toDisableCharIndexes.end(),
                                      static_cast<int>(i)) != toDisableCharIndexes.end();
        // A hidden glyph is drawn fully transparent instead of being removed, so the others keep
        // their places.
        out += hidden ? fmt::format("<color=#00000000>{0}</color>", currentText[i]) : currentText[i];
    }
    textDisplay->text = out;
}

std::string OperationTextTyper::RandomCharacter() const {
    const Glyphs alphabet = ToGlyphs(possibleCharacters);
    if (alphabet.empty())
        return "_";
    return alphabet[static_cast<std::size_t>(
        engine::Random::Shared().Range(0, static_cast<int>(alphabet.size())))];
}

// Removes glyphs from the end: "abc" becomes "ab", "a", then nothing.
engine::Routine OperationTextTyper::EraseText(engine::ui::Text* textMesh, std::string textToErase) {
    if (!textMesh)
        co_return;
    const Glyphs glyphs = ToGlyphs(textToErase);
    for (std::size_t n = glyphs.size(); n-- > 0;) {
        textMesh->text = Join(glyphs, n);
        co_await engine::WaitForSeconds{PerCharacter(erasingSpeed)};
    }
}

engine::Routine OperationTextTyper::TypeTextWithRoulette(std::string textToType,
                                                         engine::ui::Text* textDisplay) {
    if (!textDisplay)
        co_return;
    // Shared with the letter routines it starts; it lives as long as this component does.
    auto current = std::make_shared<Glyphs>();
    const Glyphs target = ToGlyphs(textToType);
    for (std::size_t i = 0; i < target.size(); ++i) {
        current->push_back("_");
        UpdateText(*current, textDisplay, {});
        co_await engine::WaitForSeconds{PerCharacter(typingSpeed)};
        engine::StartCoroutine(*this,
                               [](OperationTextTyper* self, std::shared_ptr<Glyphs> text, int index,
                                  std::string c, engine::ui::Text* display) -> engine::Routine {
                                   // The lambda's own `text` parameter keeps the glyphs alive
                                   // while RouletteLetter, which takes them by reference, is
                                   // suspended.
                                   co_await self->RouletteLetter(*text, index, std::move(c), display);
                               }(this, current, static_cast<int>(i), target[i], textDisplay));
    }
}

// Shows a random glyph for one roulette step, then the real one. Letters still spinning share
// `currentText`, so each redraw shows the current state of them all.
engine::Routine OperationTextTyper::RouletteLetter(Glyphs& currentText, int index, std::string targetChar,
                                                   engine::ui::Text* textDisplay) {
    if (index < 0 || index >= static_cast<int>(currentText.size()))
        co_return;
    currentText[static_cast<std::size_t>(index)] = RandomCharacter();
    UpdateText(currentText, textDisplay, {});
    co_await engine::WaitForSeconds{PerCharacter(rouletteSpeed)};
    currentText[static_cast<std::size_t>(index)] = targetChar;
    UpdateText(currentText, textDisplay, {});
}

// Both vectors are used after each wait, so the caller must keep them alive until the routine
// ends. The letter's place in `currentText` is left holding the last random glyph.
engine::Routine OperationTextTyper::RouletteLetterErase(Glyphs& currentText,
                                                        std::vector<int>& disabledIndexes, int index,
                                                        engine::ui::Text* textDisplay) {
    if (index < 0 || index >= static_cast<int>(currentText.size()))
        co_return;
    for (int spin = 0; spin < kRouletteEraseSpins; ++spin) {
        currentText[static_cast<std::size_t>(index)] = RandomCharacter();
        UpdateText(currentText, textDisplay, disabledIndexes);
        co_await engine::WaitForSeconds{PerCharacter(rouletteSpeed)};
    }
    disabledIndexes.push_back(index);
    UpdateText(currentText, textDisplay, disabledIndexes);
}

} // namespace UI
