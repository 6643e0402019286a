#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIRect.h"

#include <string>
#include <vector>

namespace engine::ui {

// A laid-out run of one line: where it starts, relative to the line's left edge.
struct PlacedRun {
    TextRun run;
    float x = 0.f;
    float width = 0.f;
};

struct TextLine {
    std::vector<PlacedRun> runs;
    // Left edge and baseline in the element's own space.
    float x = 0.f;
    float baseline = 0.f;
    float width = 0.f;
    float height = 0.f;
};

// A text element with rich-text tags (see ParseRichText), aligned in its rectangle.
class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldItalic };
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };

    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 24;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1.f;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Truncate;

    void SetText(std::string value) { text = std::move(value); }
    // The styled runs of the text (one run with the element's style when rich text is off).
    std::vector<TextRun> Runs() const;
    // What a reader sees: the text without its tags.
    std::string PlainText() const;

    // Lines laid out in `rect` (the element's own rectangle unless given): wrapped at its width,
    // aligned, and cut at its height when vertical overflow is truncated.
    std::vector<TextLine> Layout() const;
    std::vector<TextLine> Layout(const Rect& rect) const;
    // Width of the longest line without wrapping; height of the lines wrapped at `width` (0: no wrap).
    float PreferredWidth() const;
    float PreferredHeight(float width) const;
    Vec2 PreferredSize() const override;
};

const char* ToString(Text::FontStyle style);

} // namespace engine::ui
