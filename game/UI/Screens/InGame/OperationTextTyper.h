#pragma once
#include "engine/async/Routine.h"
#include "engine/core/Component.h"

#include "engine/ui/UIRect.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Text;
}
namespace MyServices {
class AudioService;
}

namespace UI {

// The mission briefing of the in-game screen, typed like a teleprinter on four lines (operation, day
// with a live clock, coordinates, vehicle): each character shows as an underscore first and then turns
// into its letter with a click; after the briefing has stood a while, every line but the first dissolves
// character by character in random order. The dissolved characters stay as transparent ones, so a line
// keeps its width.
class OperationTextTyper : public engine::Component {
public:
    // One character as shown: a whole UTF-8 sequence, so a localised date never types half a letter.
    using Glyphs = std::vector<std::string>;

    // Editor-set: one text element per line; lines 0 to 3 are used.
    std::vector<engine::ui::Text*> texts;
    // Characters per second.
    float typingSpeed = 30.f;
    float rouletteSpeed = 30.f;
    float erasingSpeed = 40.f;
    std::string possibleCharacters = "abcdefghijklmnopqrstuvwxyz1234567890!@#$%^&*";

    // Empties every line.
    void Awake() override;
    // Takes the audio service and starts typing. The in-game screen calls it from the second level on.
    void Init();

    engine::Routine TypingRoutine();
    engine::Routine WriteString(engine::ui::Text* textDisplay, std::string textToType);
    engine::Routine WriteDayString(engine::ui::Text* textDisplay, int level);
    engine::Routine TimeIncreasing(engine::ui::Text* textDisplay, int level);
    engine::Routine EraseTextRandomly(engine::ui::Text* textMesh, std::string textToErase);
    // The typing click, at most about 15 a second with a little jitter.
    void PlayTypingSound();
    // Writes `currentText` into `textDisplay`, the characters at `toDisableCharIndexes` fully transparent.
    static void UpdateText(const Glyphs& currentText, engine::ui::Text* textDisplay,
                           const std::vector<int>& toDisableCharIndexes);

    // Effects the briefing does not use.
    engine::Routine EraseText(engine::ui::Text* textMesh, std::string textToErase);
    engine::Routine TypeTextWithRoulette(std::string textToType, engine::ui::Text* textDisplay);
    engine::Routine RouletteLetter(Glyphs& currentText, int index, std::string targetChar,
                                   engine::ui::Text* textDisplay);
    engine::Routine RouletteLetterErase(Glyphs& currentText, std::vector<int>& disabledIndexes, int index,
                                        engine::ui::Text* textDisplay);

    // The four briefing lines of the level being played; the mission and the coordinates are drawn from
    // the game's random source.
    std::vector<std::string> BuildLines() const;
    static std::string OperationLine(const std::string& mission);
    static std::string DayLine(int level);
    static std::string CoordinatesLine(float latitude, float longitude);
    static std::string VehicleLine(const std::string& title);
    static Glyphs ToGlyphs(const std::string& text);

    // The screen rectangle round the briefing's written characters: the lines typed so far, each as long
    // as its text, without the lines that have dissolved. Nothing while no line shows.
    std::optional<engine::ui::Rect> InkRect() const;

    bool IsErasing() const { return _isErasing; }
    bool IsTyping() const { return _isTyping; }

private:
    std::string RandomCharacter() const;

    bool _isErasing = false;
    bool _isTyping = false;
    MyServices::AudioService* _audioService = nullptr;
    // Lines dissolved to the last character: still there, keeping their width, but showing nothing.
    std::vector<const engine::ui::Text*> _dissolved;
    // The written width of each line for its text, so an unchanged line is not laid out again.
    mutable std::vector<std::pair<std::string, float>> _inkWidths;
    float _textTypingSoundTime = 0.f;
};

} // namespace UI
