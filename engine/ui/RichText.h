#pragma once
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// A stretch of text in one style.
struct TextRun {
    std::string text;
    Color color = Colors::White;
    float size = 24.f;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// Splits text with the tags <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=name>, <size=N>,
// <b> and <i> (each closed by </color>, </size>, </b>, </i>) into styled runs. A tag that is not one of
// these, or a closing tag without its opening one, stays in the text as written.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool bold = false,
                                   bool italic = false);
// The text a reader sees: the recognised tags removed.
std::string StripRichText(std::string_view text);
// "#RGB", "#RRGGBB", "#RRGGBBAA" or one of the usual colour names ("red", "white", "orange" ...).
bool ParseHtmlColor(std::string_view text, Color& out);
// "#RRGGBBAA" in upper case.
std::string ToHtmlColor(Color color);

} // namespace engine::ui
