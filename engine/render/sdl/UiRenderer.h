#pragma once
#include "engine/render/sdl/GlResources.h"
#include "engine/render/sdl/UiBatch.h"

#include <string>

namespace engine::gl {

// Draws a UiBatch over the window in one call: shapes as distance fields, glyphs from the font atlas.
class UiRenderer {
public:
    bool Init(std::string& error);
    void Draw(const UiBatch& batch, const Texture& glyphAtlas, int screenWidth, int screenHeight);

private:
    Program _program;
    StreamBuffer _buffer;
};

} // namespace engine::gl
