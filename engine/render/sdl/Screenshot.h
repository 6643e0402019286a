#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

// An RGB picture read back from OpenGL, rows bottom-up as OpenGL stores them.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// Reads the colour of the window's back buffer (call after drawing, before the swap).
Capture CaptureBackBuffer(int width, int height);
// Writes the picture as a PNG, top row first. False with the reason in `error` when the file cannot be
// written.
bool WritePng(const Capture& capture, const std::string& path, std::string& error);

} // namespace engine::gl
