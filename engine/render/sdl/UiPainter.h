#pragma once
#include "engine/render/sdl/FontAtlas.h"
#include "engine/render/sdl/UiBatch.h"
#include "engine/ui/UIRect.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class UISystem;
struct UINode;
class Image;
class Text;
} // namespace engine::ui

namespace engine::gl {

// What one layer of the UI (a root canvas or a group-faded window) put on screen in a frame: used to
// tell, from a screenshot, which windows were showing and where.
struct UiLayerReport {
    std::string path;
    ui::Rect screenRect; // bounds of what it drew, clipped to the screen
    int shapes = 0;
    int glyphs = 0;
    float opacity = 1.f;
};

// Turns the UI model into batched triangles: images as shapes or icon glyphs (with their fills), texts
// glyph by glyph with the same metrics layout used. Only reads the UI.
class UiPainter {
public:
    explicit UiPainter(FontAtlas& atlas) : _atlas(atlas) {}

    // `screen` is the pixel size of the window; with `report` the layers are listed too.
    void Paint(const ui::UISystem& ui, Vec2 screen, UiBatch& batch, std::vector<UiLayerReport>* report);

private:
    struct Counts {
        int shapes = 0;
        int glyphs = 0;
        ui::Rect bounds;
        bool any = false;
    };
    Counts PaintNode(const ui::UINode& node, UiBatch& batch);
    void PaintImage(const ui::UINode& node, const ui::Image& image, UiBatch& batch, Counts& counts);
    void PaintText(const ui::UINode& node, const ui::Text& text, UiBatch& batch, Counts& counts);
    void Track(Counts& counts, const Vec2* screen, size_t n) const;

    FontAtlas& _atlas;
    Vec2 _screen{0.f};
};

// "Root/Child/Grandchild" names of an object, for logs.
std::string ObjectPath(const GameObject& object);

} // namespace engine::gl
