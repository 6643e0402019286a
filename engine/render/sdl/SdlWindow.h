#pragma once
#include <string>

struct SDL_Window;

namespace engine {

// The game's one window with its OpenGL 3.3 core context. Sizes come in two units: window points
// (what SDL reports for mouse events) and drawable pixels (what OpenGL renders into); on a high-DPI
// screen they differ, and everything that draws or hit-tests works in drawable pixels.
class SdlWindow {
public:
    struct Settings {
        std::string title = "Air Strike";
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        bool vsync = true;
    };

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and makes its context current. On failure returns false and leaves the reason
    // in Error(); nothing stays open.
    bool Open(const Settings& settings);
    void Close();
    bool IsOpen() const { return _window != nullptr; }
    const std::string& Error() const { return _error; }

    // Refreshes the cached sizes; call after a resize, a display change or a fullscreen switch.
    void UpdateSizes();
    int DrawableWidth() const { return _drawableWidth; }
    int DrawableHeight() const { return _drawableHeight; }
    int WindowWidth() const { return _windowWidth; }
    int WindowHeight() const { return _windowHeight; }
    // Drawable pixels per window point (2 on a typical high-DPI laptop screen).
    float PixelScaleX() const;
    float PixelScaleY() const;

    // Desktop-sized borderless fullscreen, so switching is instant and keeps the desktop's mode.
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
    bool Fullscreen() const { return _fullscreen; }
    // Whether the driver honours the swap interval; when not, the frame loop paces itself alone.
    bool VsyncActive() const { return _vsyncActive; }
    // Refresh rate of the window's display in Hz; 0 when unknown.
    int RefreshRate() const;
    // Swaps every `interval` display refreshes; false when the driver refuses.
    bool SetSwapInterval(int interval);

    void Swap();
    SDL_Window* Handle() const { return _window; }
    // Renderer and version strings of the context, for the log.
    std::string DescribeContext() const;

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _ownsVideo = false;
    bool _fullscreen = false;
    bool _vsyncActive = false;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    int _windowWidth = 0;
    int _windowHeight = 0;
    std::string _error;
};

} // namespace engine
