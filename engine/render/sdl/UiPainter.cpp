/*
 * Walks the UI's nodes and turns each visible image or text into projected polygons in a UiBatch.
 * Paint stores the screen size, visits the nodes through UISystem::Walk and hands each drawable
 * one to PaintNode, which chooses PaintImage or PaintText by the graphic's dynamic type. Both
 * project their corners through the node's matrix and call Track, which gathers the node's bounds
 * and needs the stored screen size. When a report is wanted, Paint merges these per-node counts
 * into one entry per layer. Glyphs are looked up in the shared FontAtlas during the walk, and the
 * atlas is flushed once at its end.
 */
#include "engine/render/sdl/UiPainter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/PlaneProjection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <map>

namespace engine::gl {
namespace {

// Below this opacity nothing is drawn (a faded-out window).
constexpr float kInvisible = 1.f / 512.f;
// Slant of synthetic italics: the top of a glyph leans this much of its height to the right.
constexpr float kItalicSlant = 0.2f;

// A missing sprite is a plain rectangle. Rounded rectangles map to the same shape, because only
// the radius that PaintImage puts in paint.param tells them apart.
UiShape ShapeOf(const ui::Sprite* sprite) {
    if (!sprite)
        return UiShape::Rect;
    switch (sprite->shape) {
    case ui::SpriteShape::Rect:
    case ui::SpriteShape::RoundedRect:
        return UiShape::Rect;
    case ui::SpriteShape::Circle:
        return UiShape::Ellipse;
    case ui::SpriteShape::Ring:
        return UiShape::Ring;
    case ui::SpriteShape::Triangle:
        return UiShape::Triangle;
    case ui::SpriteShape::Diamond:
        return UiShape::Diamond;
    case ui::SpriteShape::Arrow:
        return UiShape::Arrow;
    case ui::SpriteShape::SaturationValue:
        return UiShape::SaturationValue;
    case ui::SpriteShape::Hue:
        return UiShape::Hue;
    case ui::SpriteShape::DiamondRing:
        return UiShape::DiamondRing;
    }
    return UiShape::Rect;
}

// `w` receives the point's projection weight. Callers pass it to the batch beside the position,
// and the vertex program multiplies by it to interpolate with perspective.
Vec2 ToScreen(const Mat4& m, Vec2 p, float& w) {
    return ui::PlaneProjection::ToScreen(m, p, &w);
}

UiClip ClipOf(const ui::UINode& node) {
    if (!node.clip)
        return UiClip{};
    return UiClip::FromMinMax(node.clip->Min(), node.clip->Max());
}

// The largest rectangle of `aspect` (width / height) centred in `r`.
ui::Rect Fit(const ui::Rect& r, float aspect) {
    // A ratio or rectangle without a positive size is returned as it is, which also keeps the
    // divisions below and those by the result's width away from zero.
    if (aspect <= 0.f || r.width <= 0.f || r.height <= 0.f)
        return r;
    float w = r.width;
    float h = w / aspect;
    // Full width is tried first and full height is used if that is too tall. With r 100 x 50 and
    // aspect 1, h starts at 100, so both sides become 50 and the result starts 25 to the right of
    // r.x.
    if (h > r.height) {
        h = r.height;
        w = h * aspect;
    }
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

// The returned pointer belongs to `font` or to `storage`, so both must outlive its use, and the
// next bold call overwrites `storage`. A font without a bold file falls back to its regular face.
const char* FaceName(const std::string& font, bool bold, std::string& storage) {
    if (bold) {
        storage = font + "-Bold";
        if (ui::Font::FilePath(storage))
            return storage.c_str();
    }
    return font.c_str();
}

} // namespace

std::string ObjectPath(const GameObject& object) {
    // Collected from the object up to its root, then read backwards so that the root's name comes
    // first.
    std::vector<const Transform*> chain;
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += '/';
        path += (*it)->gameObject().name;
    }
    return path;
}

// Grows the node's bounds by the box around the given screen points, cut to the screen. A box that
// is empty after the cut changes nothing, so `any` stays false for a node that is wholly off
// screen although its shapes are still counted.
void UiPainter::Track(Counts& counts, const Vec2* screen, size_t n) const {
    // The box starts inside out, so the first point sets both of its corners.
    Vec2 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < n; ++i) {
        lo = glm::min(lo, screen[i]);
        hi = glm::max(hi, screen[i]);
    }
    lo = glm::max(lo, Vec2(0.f));
    hi = glm::min(hi, _screen);
    if (hi.x <= lo.x || hi.y <= lo.y)
        return;
    const ui::Rect r = ui::Rect::MinMax(lo, hi);
    if (!counts.any) {
        counts.bounds = r;
        counts.any = true;
    } else {
        counts.bounds =
            ui::Rect::MinMax(glm::min(counts.bounds.Min(), r.Min()), glm::max(counts.bounds.Max(), r.Max()));
    }
}

void UiPainter::Paint(const ui::UISystem& ui, Vec2 screen, UiBatch& batch,
                      std::vector<UiLayerReport>* report) {
    // Must be set before the walk, because Track cuts every box to it.
    _screen = screen;
    // Holds positions in the report rather than pointers, since push_back may move the entries.
    std::map<const GameObject*, size_t> layerIndex;
    ui.Walk([&](const ui::UINode& node) {
        if (!node.graphic || node.alpha <= kInvisible)
            return;
        const Counts counts = PaintNode(node, batch);
        if (!report || (counts.shapes == 0 && counts.glyphs == 0))
            return;
        // A layer is the nearest object above with a group opacity (a window), else the root canvas.
        const GameObject* layer = node.canvas ? &node.canvas->gameObject() : node.object;
        // The climb starts at the node itself, so a group on the node's own object makes it the
        // layer. It ends at the node's canvas, so groups further up do not count.
        for (const Transform* t = &node.object->transform(); t; t = t->Parent()) {
            if (t->gameObject().GetComponent<ui::CanvasGroup>()) {
                layer = &t->gameObject();
                break;
            }
            if (node.canvas && t == &node.canvas->transform())
                break;
        }
        // The size is read before the push below, so a new layer is mapped to the very slot its
        // entry will take. A known layer keeps its old index.
        auto [it, added] = layerIndex.emplace(layer, report->size());
        if (added)
            report->push_back(
                {ObjectPath(*layer), counts.bounds, 0, 0, ui::EffectiveGroupState(*layer).alpha});
        UiLayerReport& entry = (*report)[it->second];
        if (entry.shapes + entry.glyphs == 0)
            entry.screenRect = counts.bounds;
        else if (counts.any)
            entry.screenRect = ui::Rect::MinMax(glm::min(entry.screenRect.Min(), counts.bounds.Min()),
                                                glm::max(entry.screenRect.Max(), counts.bounds.Max()));
        entry.shapes += counts.shapes;
        entry.glyphs += counts.glyphs;
    });
    _atlas.Flush();
}

// A node that is not in front, or whose graphic is neither an image nor a text, returns zero
// counts, and Paint then leaves it out of the report.
UiPainter::Counts UiPainter::PaintNode(const ui::UINode& node, UiBatch& batch) {
    Counts counts;
    if (!node.inFront)
        return counts;
    if (const auto* image = dynamic_cast<const ui::Image*>(node.graphic))
        PaintImage(node, *image, batch, counts);
    else if (const auto* text = dynamic_cast<const ui::Text*>(node.graphic))
        PaintText(node, *text, batch, counts);
    return counts;
}

void UiPainter::PaintImage(const ui::UINode& node, const ui::Image& image, UiBatch& batch, Counts& counts) {
    Color color = image.DrawnColor();
    // Paint has tested the node's opacity alone, so the product needs its own test: 0.04 times
    // 0.04 is 0.0016, below the limit of about 0.00195.
    color.a *= node.alpha;
    if (color.a <= kInvisible)
        return;
    const ui::Sprite* sprite = image.sprite;
    // Pixels per unit of the element's own space (canvas scale, local scale and, on a world canvas, the
    // distance); shape sizes are given to the fragment program in these pixels.
    const Vec2 scale = ui::PlaneProjection::PixelsPerUnit(node.matrix, node.localRect.Center());
    ui::Rect area = node.localRect;
    if (image.preserveAspect && sprite && sprite->size.y > 0.f)
        area = Fit(area, sprite->size.x / sprite->size.y);

    UiPaint paint;
    paint.color = color;
    paint.clip = ClipOf(node);

    const FontAtlas::Glyph* glyph = nullptr;
    if (sprite && sprite->kind == ui::SpriteKind::Glyph) {
        // A sprite that names no font takes its codepoint from the icon font.
        glyph = _atlas.Find(sprite->font.empty() ? ui::IconFont::kFontName : sprite->font, sprite->codepoint);
        if (!glyph || glyph->empty)
            return;
        // The icon's outline (not its distance-field margin) fills the area, keeping the glyph's proportions.
        const float pad = static_cast<float>(FontAtlas::kPadding);
        // The padding lies on both sides of the glyph's box, so with a padding of 4 a box 40 wide
        // holds 32 of ink.
        const float inkW = glyph->right - glyph->left - 2.f * pad;
        const float inkH = glyph->top - glyph->bottom - 2.f * pad;
        if (inkW <= 0.f || inkH <= 0.f)
            return;
        const ui::Rect ink = Fit(area, inkW / inkH);
        const float s = ink.width / inkW;
        // The area grows by the scaled padding on each side, so that the ink alone fills the
        // fitted rectangle. With padding 4, ink of 32 x 32 and a fitted square of 64, s is 2 and
        // the area becomes 80 x 80.
        area = {ink.x - pad * s, ink.y - pad * s, ink.width + 2.f * pad * s, ink.height + 2.f * pad * s};
        paint.shape = UiShape::Glyph;
    } else {
        paint.shape = ShapeOf(sprite);
        if (sprite && sprite->shape == ui::SpriteShape::RoundedRect)
            paint.param = sprite->radius * std::min(scale.x, scale.y);
        else if (sprite &&
                 (sprite->shape == ui::SpriteShape::Ring || sprite->shape == ui::SpriteShape::DiamondRing))
            paint.param = std::max(sprite->radius, 1.f) * std::min(scale.x, scale.y);
    }
    // Taken only now because the glyph branch may have replaced the area.
    paint.halfSize = area.Size() * 0.5f * scale;

    // The polygon may cover just part of the area. With fewer than three points there is nothing
    // to fill, and the image is not counted.
    const std::vector<Vec2> polygon = image.FillShape(area);
    if (polygon.size() < 3)
        return;
    std::vector<Vec2> screen(polygon.size()), local(polygon.size()), uv(polygon.size());
    std::vector<float> weights(polygon.size());
    const Vec2 center = area.Center();
    for (size_t i = 0; i < polygon.size(); ++i) {
        screen[i] = ToScreen(node.matrix, polygon[i], weights[i]);
        // Measured from the centre of the whole area, not of the polygon, and in the same pixels
        // as halfSize. A partly filled shape therefore keeps its edges where the full one has
        // them.
        local[i] = (polygon[i] - center) * scale;
        if (glyph) {
            // The field is stored top row first, so v runs downwards.
            const Vec2 f = (polygon[i] - area.Min()) / glm::max(area.Size(), Vec2(1e-6f));
            uv[i] = Vec2(Lerp(glyph->u0, glyph->u1, f.x), Lerp(glyph->v1, glyph->v0, f.y));
        }
    }
    batch.AddFan(screen.data(), local.data(), glyph ? uv.data() : nullptr, polygon.size(), paint,
                 weights.data());
    Track(counts, screen.data(), screen.size());
    if (glyph)
        ++counts.glyphs;
    else
        ++counts.shapes;
}

// Draws each laid-out run glyph by glyph, moving a pen along the line's baseline. Run colour, tint
// and node opacity are multiplied, and a run that ends up invisible is skipped without affecting
// the others, since each run has its own start.
void UiPainter::PaintText(const ui::UINode& node, const ui::Text& text, UiBatch& batch, Counts& counts) {
    if (text.text.empty())
        return;
    const Color tint = text.tint;
    UiPaint paint;
    paint.shape = UiShape::Glyph;
    paint.clip = ClipOf(node);
    std::string storage;
    for (const ui::TextLine& line : text.Layout(node.localRect)) {
        for (const ui::PlacedRun& placed : line.runs) {
            const ui::TextRun& run = placed.run;
            Color color = run.color * tint;
            color.a *= node.alpha;
            if (color.a <= kInvisible)
                continue;
            paint.color = color;
            const char* faceName = FaceName(text.font, run.bold, storage);
            const ui::Font& metrics = ui::Font::Get(faceName);
            // Glyph boxes are stored at the bake size. If that were 48, a run of size 24 would
            // scale them by 0.5.
            const float s = run.size / FontAtlas::kBakeSize;
            float pen = line.x + placed.x;
            for (char32_t cp : ui::DecodeUtf8(run.text)) {
                const float advance = metrics.Advance(cp, run.size);
                const FontAtlas::Glyph* glyph = _atlas.Find(faceName, cp);
                if (glyph && !glyph->empty) {
                    const float x0 = pen + glyph->left * s;
                    const float x1 = pen + glyph->right * s;
                    const float y0 = line.baseline + glyph->bottom * s;
                    const float y1 = line.baseline + glyph->top * s;
                    // The lean grows with the height above the baseline, so points on the baseline
                    // stay put. An edge 10 above moves 2 to the right, and a descender's edge 5
                    // below moves 1 to the left.
                    const float slantTop = run.italic ? (y1 - line.baseline) * kItalicSlant : 0.f;
                    const float slantBottom = run.italic ? (y0 - line.baseline) * kItalicSlant : 0.f;
                    std::array<float, 4> w{};
                    // Corners run bottom left, top left, top right, bottom right. The texture
                    // coordinates and weights must keep this order.
                    const std::array<Vec2, 4> corners{ToScreen(node.matrix, {x0 + slantBottom, y0}, w[0]),
                                                      ToScreen(node.matrix, {x0 + slantTop, y1}, w[1]),
                                                      ToScreen(node.matrix, {x1 + slantTop, y1}, w[2]),
                                                      ToScreen(node.matrix, {x1 + slantBottom, y0}, w[3])};
                    const std::array<Vec2, 4> uv{Vec2(glyph->u0, glyph->v1), Vec2(glyph->u0, glyph->v0),
                                                 Vec2(glyph->u1, glyph->v0), Vec2(glyph->u1, glyph->v1)};
                    // Local positions are zero because the glyph program takes its coverage from
                    // the atlas alone.
                    batch.AddQuad(corners, {Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(0.f)}, &uv, paint, &w);
                    Track(counts, corners.data(), corners.size());
                    ++counts.glyphs;
                }
                // Outside the test above, so spaces and characters without a drawable glyph still
                // take up their width.
                pen += advance;
            }
        }
    }
}

} // namespace engine::gl
