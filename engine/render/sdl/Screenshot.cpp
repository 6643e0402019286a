/*
 * Reads the window's back buffer into tightly packed RGB bytes and encodes such a picture as a
 * PNG. The capture needs the window's context to be current and belongs between drawing and the
 * swap, since a swap leaves the back buffer's contents undefined. A non-positive size yields an
 * empty capture, which the writer reports as an error.
 */
#include "engine/render/sdl/Screenshot.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>

namespace engine::gl {

Capture CaptureBackBuffer(int width, int height) {
    Capture capture;
    if (width <= 0 || height <= 0)
        return capture;
    capture.width = width;
    capture.height = height;
    capture.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // OpenGL's default row alignment of 4 would pad a 541-pixel row from 1623 bytes to 1624 and
    // overrun the buffer sized above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, capture.rgb.data());
    return capture;
}

bool WritePng(const Capture& capture, const std::string& path, std::string& error) {
    if (capture.width <= 0 || capture.height <= 0) {
        error = "there is no picture to write";
        return false;
    }
    const std::filesystem::path target(path);
    if (target.has_parent_path() && !std::filesystem::is_directory(target.parent_path())) {
        error = fmt::format("the folder '{}' does not exist", target.parent_path().string());
        return false;
    }
    // OpenGL's rows run bottom-up and PNG's top-down.
    const size_t stride = static_cast<size_t>(capture.width) * 3;
    std::vector<uint8_t> flipped(capture.rgb.size());
    for (int row = 0; row < capture.height; ++row)
        std::memcpy(flipped.data() + static_cast<size_t>(row) * stride,
                    capture.rgb.data() + static_cast<size_t>(capture.height - 1 - row) * stride, stride);
    // Cleared so that an older failure's code is not reported as the reason for this one.
    errno = 0;
    if (!stbi_write_png(path.c_str(), capture.width, capture.height, 3, flipped.data(),
                        static_cast<int>(stride))) {
        error = errno ? std::strerror(errno) : "the PNG encoder failed";
        return false;
    }
    return true;
}

} // namespace engine::gl
