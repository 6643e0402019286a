/*
 * Checks the geometry and text that UI graphics produce, without drawing them. Filled images give
 * a polygon, which is judged by its area and by one point that must lie inside and one outside.
 * Sprites are looked up by name in the shared registry, rich text is split into styled runs, and
 * Text lays those runs out in lines. Positions are relative to the rectangle or pivot with y
 * running upwards, so the top has the larger y.
 */
#include "UITestFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace {

// Sums the cross products of neighbouring corners and halves the result. The modulo joins the last
// corner to the first, and abs makes the winding direction irrelevant. A square of side 100 gives
// 20000 / 2 = 10000, an empty list 0.
float Area(const std::vector<Vec2>& p) {
    float a = 0.f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) * 0.5f;
}

// Whether the point lies in the fan of triangles around the polygon's first point.
bool InFan(const std::vector<Vec2>& p, Vec2 q) {
    // Twice the signed area of the triangle a, b, c: its sign tells on which side of the line from
    // a to b the point c lies.
    auto side = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    // Written as i + 1 < size because size() - 1 would wrap round on an empty list. With fewer
    // than three points there is no triangle and the answer is false.
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        const float d1 = side(p[0], p[i], q), d2 = side(p[i], p[i + 1], q), d3 = side(p[i + 1], p[0], q);
        // The point is outside a triangle only when its signs are mixed. A zero counts for neither
        // side, so points on an edge are inside, and either winding works.
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos))
            return true;
    }
    return false;
}

TEST_F(UITest, FillAmountsShowTheRightShareFromTheRightOrigin) {
    Image* image = Controls::Picture(root(), "Bar", "shape/rect");
    image->type = Image::Type::Filled;
    // With an area of 10000 the filled share can be read directly: an amount of 0.3 must cover
    // 3000.
    const Rect r{0.f, 0.f, 100.f, 100.f};
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // One point the fill must cover and one it must leave free. Together they catch a fill of
        // the right size that starts from the wrong side.
        Vec2 inside, outside;
    };
    const Case cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.3f, {10, 50}, {40, 50}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.3f, {90, 50}, {60, 50}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, true, 0.5f, {50, 90}, {50, 10}},
        // A clock hand from six o'clock turning clockwise passes nine o'clock first.
        {"radial 360 from the bottom, clockwise",
         Image::FillMethod::Radial360,
         0,
         true,
         0.25f,
         {20, 30},
         {80, 30}},
        {"radial 360 from the bottom, anticlockwise",
         Image::FillMethod::Radial360,
         0,
         false,
         0.25f,
         {80, 30},
         {20, 30}},
        {"radial 360 past half", Image::FillMethod::Radial360, 2, true, 0.75f, {80, 20}, {30, 90}},
        {"radial 180 on the bottom edge", Image::FillMethod::Radial180, 0, true, 0.5f, {20, 40}, {80, 40}},
        {"radial 90 from the lower-left", Image::FillMethod::Radial90, 0, true, 0.5f, {30, 80}, {80, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        const auto shape = image->FillShape(r);
        EXPECT_TRUE(InFan(shape, c.inside));
        EXPECT_FALSE(InFan(shape, c.outside));
        // Quarter turns about the centre cut a square into equal parts of 2500, so the radial 360
        // cases can be held to their area as well. The 180 and 90 cases rely on their two points.
        if (c.method != Image::FillMethod::Radial90 && c.method != Image::FillMethod::Radial180) {
            EXPECT_NEAR(Area(shape), 10000.f * c.amount, 1.f);
        }
    }
    image->SetFillAmount(0.f);
    // Nothing filled means no polygon at all, not one without area.
    EXPECT_TRUE(image->FillShape(r).empty());
    // Amounts above 1 are clamped, so 7 behaves like a full image.
    image->SetFillAmount(7.f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.f);
    EXPECT_NEAR(Area(image->FillShape(r)), 10000.f, 1.f);
}

TEST(SpritesTest, IconsComeFromTheIconFontAndShapesAreBuiltIn) {
    const std::pair<const char*, char32_t> icons[] = {
        {"plane", 0xf072},   {"rocket", 0xf135}, {"bomb", 0xf1e2}, {"shield", 0xf132},
        {"diamond", 0xf219}, {"money", 0xf0d6},  {"ship", 0xf21a}, {"crosshairs", 0xf05b},
        {"eye", 0xf06e},     {"gift", 0xf06b},   {"lock", 0xf023}, {"volume", 0xf028}};
    for (auto& [name, cp] : icons) {
        const Sprite* s = SpriteRegistry::Shared().Find(std::string("icon/") + name);
        // ASSERT rather than EXPECT, because the next lines follow the pointer.
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->codepoint, cp) << name;
        EXPECT_EQ(s->kind, SpriteKind::Glyph);
        // The font may be absent on the machine running the tests. The registry's names and
        // codepoints are checked either way.
        if (Font::Get(IconFont::kFontName).Loaded()) {
            EXPECT_TRUE(Font::Get(IconFont::kFontName).HasGlyph(cp)) << name << " is in the installed font";
        }
    }
    EXPECT_EQ(SpriteRegistry::Shared().Find("shape/circle")->shape, SpriteShape::Circle);
    EXPECT_EQ(SpriteRegistry::Shared().Find("icon/no-such-icon"), nullptr);
}

TEST(RichTextTest, TagsStyleRunsAndAnythingElseStaysText) {
    const Color base = Colors::White;
    // The tags vanish and the text is cut where the style changes. The last run sits inside two
    // tags and carries both, size 48 and bold.
    auto runs = ParseRichText("Rank <color=#FFCC00>5</color> of <size=48><b>10</b></size>", base, 24.f);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (TextRun{"Rank ", base, 24.f, false, false}));
    EXPECT_EQ(runs[1].text, "5");
    // 0xCC is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(runs[1].color.g, 0.8f, 1e-6f);
    EXPECT_EQ(runs[2].text, " of ");
    EXPECT_EQ(runs[3], (TextRun{"10", base, 48.f, true, false}));

    struct Case {
        const char* text;
        const char* plain;
    };
    // A tag with a bad colour or a size of 0, a closing tag with nothing open and loose angle
    // brackets all stay as text. A valid tag that is left unclosed is still taken out.
    const Case cases[] = {
        {"<color=red>x</color>", "x"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"a < b > c", "a < b > c"},
        {"</b>lonely", "</b>lonely"},
        {"<size=0>zero</size>", "<size=0>zero</size>"},
        {"unclosed <i>italic", "unclosed italic"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripRichText(c.text), c.plain) << c.text;
    Color c;
    EXPECT_TRUE(ParseHtmlColor("#0F08", c));
    // In the short form each digit is doubled, so the alpha digit 8 reads as 0x88, about 0.533.
    EXPECT_NEAR(c.a, 0x88 / 255.f, 1e-6f);
    // 0.5 * 255 = 127.5 must round up to 128, which is 80 in hex; cutting it off would give 7F.
    EXPECT_EQ(ToHtmlColor(Color(1.f, 0.f, 0.5f, 1.f)), "#FF0080FF");
}

TEST_F(UITest, TextWrapsAtItsWidthAndAlignsInItsRectangle) {
    Text* text = Controls::Label(root(), "Brief", "Operation Sea Storm begins", 40, TextAnchor::UpperCenter,
                                 {300, 400});
    const auto lines = text->Layout();
    ASSERT_GE(lines.size(), 2u) << "too wide for one line of 300";
    for (auto& line : lines) {
        EXPECT_LE(line.width, 300.f + 1e-3f);
        // x is the line's left edge measured from the pivot in the middle, so adding half the
        // width must give 0 for a centred line.
        EXPECT_NEAR(line.x + line.width * 0.5f, 0.f, 1e-3f) << "centred on the pivot";
    }
    EXPECT_GT(lines[0].baseline, lines[1].baseline) << "lines run downwards";
    // The rectangle is 400 high around its pivot, which puts the top edge at 200.
    EXPECT_LT(lines[0].baseline, 200.f) << "the first line sits below the top edge";
    text->horizontalOverflow = Text::HorizontalWrap::Overflow;
    EXPECT_EQ(text->Layout().size(), 1u);
    EXPECT_NEAR(text->Layout()[0].width, text->PreferredWidth(), 1e-3f);
    // Eleven lines at size 40 need more than the height of 400. Only the horizontal overflow was
    // switched on, so the vertical cut still applies.
    text->text = "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk";
    EXPECT_LT(text->Layout().size(), 11u) << "lines below the rectangle are cut";
}

// A line mixing plain and bold runs of different sizes measures each run in its own face: its width is the
// sum of the runs set alone (no blanks at their ends, which a line alone does not count) and its height that
// of the tallest run.
TEST_F(UITest, EachRunOfALineIsMeasuredInItsOwnFace) {
    // The wide rectangle and the overflow setting keep every label on one line, so that only the
    // measuring can make a difference.
    auto label = [this](const char* text, int size, Text::FontStyle style) {
        Text* t = Controls::Label(root(), "Line", text, size, TextAnchor::MiddleLeft, {2000, 400});
        t->horizontalOverflow = Text::HorizontalWrap::Overflow;
        t->fontStyle = style;
        return t;
    };
    Text* mixed = label("Wave<size=60><b>WW</b></size>end", 30, Text::FontStyle::Normal);
    Text* parts[] = {label("Wave", 30, Text::FontStyle::Normal), label("WW", 60, Text::FontStyle::Bold),
                     label("end", 30, Text::FontStyle::Normal)};
    float width = 0.f, height = 0.f;
    for (Text* part : parts) {
        width += part->PreferredWidth();
        height = std::max(height, part->PreferredHeight(0.f));
    }
    EXPECT_NEAR(mixed->PreferredWidth(), width, 1e-2f);
    EXPECT_NEAR(mixed->PreferredHeight(0.f), height, 1e-3f);
    // Makes sure the parts differ in height; with equal heights the comparison above could not
    // tell the tallest run from any other.
    EXPECT_GT(parts[1]->PreferredHeight(0.f), parts[0]->PreferredHeight(0.f)) << "the big bold run sets it";
}

} // namespace
