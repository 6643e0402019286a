#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIRect.h"

#include <string>
#include <vector>

namespace engine::ui {

// A sprite (or a plain colour when it has none) stretched over the rectangle, optionally drawn only
// in part: a fill amount of 0.25 with a horizontal fill shows the left quarter; radial fills sweep
// like a clock hand around the centre (360), an edge (180) or a corner (90).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Origins by fill method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 lower-left,
    // 1 upper-left, 2 upper-right, 3 lower-right; Radial180 0 bottom, 1 left, 2 top, 3 right (the edge the
    // pie stands on); Radial360 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const Sprite* sprite = nullptr;
    // By name from the sprite registry; an unknown name logs a warning and leaves no sprite.
    void SetSprite(const std::string& name);
    void SetSprite(const Sprite* s) { sprite = s; }
    std::string SpriteName() const { return sprite ? sprite->name : std::string(); }
    // Resizes the rectangle to the sprite's natural size.
    void SetNativeSize();

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // The visible part of `rect` (in the element's own space) as a polygon drawn as a fan around its first
    // point. The whole rectangle unless the image is Filled; empty when nothing is visible.
    std::vector<Vec2> FillShape(const Rect& rect) const;

    Vec2 PreferredSize() const override { return sprite ? sprite->size : Vec2(0.f); }

private:
    float _fillAmount = 1.f;
};

const char* ToString(Image::Type type);
const char* ToString(Image::FillMethod method);

} // namespace engine::ui
