/*
 * Turns a styled string into lines with positions. The text becomes runs, the runs are flattened
 * into one glyph list with advances, the list is cut into lines, and the glyphs of a line are
 * grouped back into runs with their x offsets. Layout then cuts the lines at the rectangle's
 * height if asked and aligns what is left. The Preferred functions go through the same line
 * building without a rectangle, so measured and laid-out text agree. Nothing is cached here: a
 * call parses and measures the text again.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {
namespace {

// `run` indexes both the run list and the matching face list; `advance` is measured at that run's
// size and is 0 for a newline.
struct Glyph {
    char32_t cp;
    int run;
    float advance;
};

// Bold "DejaVuSans" looks for "DejaVuSans-Bold" and falls back to the regular face when there is
// no such file. Italic plays no part in the choice of face.
const Font& FaceFor(const std::string& font, bool bold) {
    if (bold && Font::FilePath(font + "-Bold"))
        return Font::Get(font + "-Bold");
    return Font::Get(font);
}

// A half-open range of glyph indices. The newline or blank at which a line was broken belongs to
// neither neighbour.
struct RawLine {
    size_t begin;
    size_t end;
};

// Breaks glyphs into lines at newlines and, when `maxWidth` > 0, at the last blank that keeps a line
// within the width (a word wider than the line is broken between characters).
std::vector<RawLine> BreakLines(const std::vector<Glyph>& glyphs, float maxWidth) {
    std::vector<RawLine> lines;
    size_t start = 0;
    float width = 0.f;
    // npos means that the current line has had no blank yet.
    size_t lastSpace = std::string::npos;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.cp == U'\n') {
            lines.push_back({start, i});
            start = i + 1;
            width = 0.f;
            lastSpace = std::string::npos;
            continue;
        }
        // A blank never starts a new line itself, it may hang over the edge. `i > start` leaves at
        // least one glyph on a line, so a width narrower than a glyph still makes progress. The
        // small tolerance absorbs rounding when text is laid out at exactly its own width. With
        // advances of 10 and a width of 35, "aa bbb" breaks at the first b (30 + 10 > 35) into
        // "aa" and "bbb".
        if (maxWidth > 0.f && i > start && g.cp != U' ' && width + g.advance > maxWidth + 1e-3f) {
            if (lastSpace != std::string::npos && lastSpace >= start) {
                lines.push_back({start, lastSpace});
                start = lastSpace + 1;
            } else {
                lines.push_back({start, i});
                start = i;
            }
            lastSpace = std::string::npos;
            width = 0.f;
            // The glyphs already passed since the new start move to the new line, so their widths
            // are summed again; glyph i itself is added below.
            for (size_t k = start; k < i; ++k)
                width += glyphs[k].advance;
        }
        if (g.cp == U' ')
            lastSpace = i;
        width += g.advance;
    }
    // Pushed even when empty: empty text gives one blank line, and a closing newline gives a blank
    // last line.
    lines.push_back({start, glyphs.size()});
    return lines;
}

} // namespace

const char* ToString(Text::FontStyle style) {
    switch (style) {
    case Text::FontStyle::Normal:
        return "Normal";
    case Text::FontStyle::Bold:
        return "Bold";
    case Text::FontStyle::Italic:
        return "Italic";
    case Text::FontStyle::BoldItalic:
        return "BoldItalic";
    }
    return "?";
}

std::vector<TextRun> Text::Runs() const {
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldItalic;
    const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldItalic;
    const float size = static_cast<float>(fontSize);
    if (!richText)
        return text.empty() ? std::vector<TextRun>{}
                            : std::vector<TextRun>{{text, color, size, bold, italic}};
    // The element's own style is what the tags start from.
    return ParseRichText(text, color, size, bold, italic);
}

std::string Text::PlainText() const {
    return richText ? StripRichText(text) : text;
}

std::vector<TextLine> Text::Layout() const {
    const RectTransform* rect = GetRectTransform();
    return Layout(rect ? rect->GetRect() : Rect{});
}

namespace {

// The result is unfinished: `x` is not set and `baseline` holds an ascent until Layout places the
// lines. A `wrapWidth` of 0 breaks at newlines alone.
std::vector<TextLine> LayoutRuns(const std::vector<TextRun>& runs, const std::string& font, float baseSize,
                                 float lineSpacing, float wrapWidth) {
    std::vector<Glyph> glyphs;
    // Each run's face, looked up once: the name is built and searched for, where the glyph loops below ask
    // for it at every character.
    std::vector<const Font*> faces;
    faces.reserve(runs.size());
    for (size_t r = 0; r < runs.size(); ++r) {
        const Font& face = FaceFor(font, runs[r].bold);
        faces.push_back(&face);
        for (char32_t cp : DecodeUtf8(runs[r].text))
            glyphs.push_back({cp, static_cast<int>(r), cp == U'\n' ? 0.f : face.Advance(cp, runs[r].size)});
    }
    std::vector<TextLine> lines;
    for (const RawLine& raw : BreakLines(glyphs, wrapWidth)) {
        TextLine line;
        float ascent = 0.f;
        float height = 0.f;
        float x = 0.f;
        size_t end = raw.end;
        // Trailing blanks do not count towards the line's width.
        while (end > raw.begin && glyphs[end - 1].cp == U' ')
            --end;
        // Neighbouring glyphs of one run are gathered here. A run that spans several lines yields
        // a placed piece on each line where it has glyphs left after trimming.
        std::u32string chunk;
        int chunkRun = -1;
        float chunkX = 0.f;
        // Has to run before `chunkRun` and `chunkX` change, since it reads both, with `x` as the
        // piece's right edge. With advances of 10, "ab" in run 0 and "c" in run 1 give pieces at 0
        // (width 20) and at 20 (width 10).
        auto flush = [&] {
            if (chunkRun < 0 || chunk.empty())
                return;
            TextRun run = runs[static_cast<size_t>(chunkRun)];
            run.text = EncodeUtf8(chunk);
            line.runs.push_back({run, chunkX, x - chunkX});
            chunk.clear();
        };
        for (size_t i = raw.begin; i < end; ++i) {
            const Glyph& g = glyphs[i];
            if (g.run != chunkRun) {
                flush();
                chunkRun = g.run;
                chunkX = x;
            }
            chunk.push_back(g.cp);
            x += g.advance;
            const TextRun& run = runs[static_cast<size_t>(g.run)];
            const Font& face = *faces[static_cast<size_t>(g.run)];
            // The largest ascent and line height on the line win, so runs of different sizes share
            // one baseline.
            ascent = std::max(ascent, face.Ascent(run.size));
            height = std::max(height, face.LineHeight(run.size));
        }
        flush();
        // A line without glyphs, or of blanks alone, still needs a height; it takes that of the
        // regular face at the element's size.
        if (height <= 0.f) {
            const Font& face = Font::Get(font);
            height = face.LineHeight(baseSize);
            ascent = face.Ascent(baseSize);
        }
        line.width = x;
        // Spacing scales the height but not the ascent, so the extra room falls below the line's
        // text.
        line.height = height * lineSpacing;
        // Kept in `baseline` until placement: the distance from the line's top to its baseline.
        line.baseline = ascent;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

std::vector<TextLine> Text::Layout(const Rect& rect) const {
    // Kept above 0 because 0 means no wrapping: a rectangle of no width breaks between characters
    // instead of running on in one line.
    const float wrap = horizontalOverflow == HorizontalWrap::Wrap ? std::max(rect.width, 1e-3f) : 0.f;
    std::vector<TextLine> lines = LayoutRuns(Runs(), font, static_cast<float>(fontSize), lineSpacing, wrap);
    if (verticalOverflow == VerticalWrap::Truncate) {
        float used = 0.f;
        size_t keep = 0;
        // Lines are kept from the top until one does not fit, and everything after it goes too.
        // With lines of 30 in a height of 70, two stay; a height of 20 keeps none.
        for (; keep < lines.size(); ++keep) {
            if (used + lines[keep].height > rect.height + 1e-3f)
                break;
            used += lines[keep].height;
        }
        lines.resize(keep);
    }
    float total = 0.f;
    for (auto& l : lines)
        total += l.height;
    const Vec2 frac = AnchorFraction(alignment);
    // The free height is shared out by the anchor, with y pointing up. For a top edge at 100, a
    // height of 100 and lines totalling 60, the first line's top is at 100 for a fraction of 1, at
    // 80 for 0.5 and at 40 for 0. Text taller than the rectangle makes the free height negative
    // and sticks out by the same rule.
    float top = rect.YMax() - (rect.height - total) * (1.f - frac.y);
    for (auto& l : lines) {
        l.x = rect.XMin() + (rect.width - l.width) * frac.x;
        // Swaps the stored ascent for the real baseline, and must do so before `top` moves down to
        // the next line.
        l.baseline = top - l.baseline;
        top -= l.height;
    }
    return lines;
}

float Text::PreferredWidth() const {
    float width = 0.f;
    for (auto& l : LayoutRuns(Runs(), font, static_cast<float>(fontSize), lineSpacing, 0.f))
        width = std::max(width, l.width);
    return width;
}

// `width` counts only when the element wraps; truncation is not applied, so this is the height the
// whole text needs.
float Text::PreferredHeight(float width) const {
    float height = 0.f;
    const float wrap = horizontalOverflow == HorizontalWrap::Wrap ? width : 0.f;
    for (auto& l : LayoutRuns(Runs(), font, static_cast<float>(fontSize), lineSpacing, wrap))
        height += l.height;
    return height;
}

// The height belongs to the unwrapped width. A narrower rectangle needs PreferredHeight with its
// own width.
Vec2 Text::PreferredSize() const {
    const float w = PreferredWidth();
    return {w, PreferredHeight(0.f)};
}

} // namespace engine::ui
