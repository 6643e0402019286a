#pragma once
#include "engine/render/sdl/GlResources.h"
#include "engine/render/sdl/UiBatch.h"

#include <string>

namespace engine::gl {

// Draws a UiBatch over the window from one upload: shapes as distance fields, glyphs from the font atlas,
// each run of triangles by the program made for its kind of shape.
class UiRenderer {
public:
    bool Init(std::string& error);
    void Draw(const UiBatch& batch, const Texture& glyphAtlas, int screenWidth, int screenHeight);

    // Draw calls of the last Draw.
    int DrawCalls() const { return _drawCalls; }

private:
    static constexpr int kKinds = 6;
    Program _programs[kKinds];
    int _drawCalls = 0;
    StreamBuffer _buffer;
};

} // namespace engine::gl
