/*
 * Opens one SDL window with an OpenGL 3.3 core context and caches its sizes, fullscreen state and
 * vsync result for the frame loop. Opening takes the video subsystem, the window and the context
 * in that order; a failure after the first step records its reason and then calls Close, which
 * gives back whatever was taken, in reverse. The cached sizes change only in UpdateSizes, so a
 * resize reported by an event has to be followed by that call.
 */
#include "engine/render/sdl/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <fmt/format.h>

#include <cstdlib>

namespace engine {

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const Settings& settings) {
    Close();
    _error.clear();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = fmt::format("cannot start SDL video: {}", SDL_GetError());
        return false;
    }
    // SDL counts subsystem starts, so this flag makes Close give back exactly the one reference
    // taken here, and none when the start failed.
    _ownsVideo = true;
    // When no display can be reached SDL falls back to drivers that show nothing (offscreen, dummy);
    // a game running where nobody can see it is worse than a clear refusal, unless it was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    const std::string chosen = driver ? driver : "";
    // The whole variable is compared with the driver's name: SDL_VIDEODRIVER=dummy lets the dummy
    // driver through, while an unset variable never does.
    if ((chosen == "offscreen" || chosen == "dummy") && !(requested && chosen == requested)) {
        _error =
            fmt::format("no display could be opened (DISPLAY={}); SDL offered only its invisible '{}' driver",
                        std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "unset", chosen);
        Close();
        return false;
    }

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Nothing draws with a stencil; without one a software rasteriser clears and tests plain depth
    // values instead of packed depth-stencil ones.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (!_window) {
        _error = fmt::format("cannot open a {}x{} OpenGL window: {}", settings.width, settings.height,
                             SDL_GetError());
        Close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        _error = fmt::format("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
        Close();
        return false;
    }
    if (SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context)) != 0) {
        _error = fmt::format("cannot make the OpenGL context current: {}", SDL_GetError());
        Close();
        return false;
    }
    // A context that claims success yet is older than asked for cannot run our shaders.
    if (epoxy_gl_version() < 33) {
        _error = fmt::format("OpenGL 3.3 is needed, the driver offers {}.{}", epoxy_gl_version() / 10,
                             epoxy_gl_version() % 10);
        Close();
        return false;
    }
    // The swap interval belongs to the current context, so this waits until one is current. Vsync
    // counts as active only when it was asked for and SDL accepted it.
    _vsyncActive = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync)
        SDL_GL_SetSwapInterval(0);
    _fullscreen = settings.fullscreen;
    UpdateSizes();
    return true;
}

void SdlWindow::Close() {
    // The context goes before its window and the subsystem last. Each handle is cleared once
    // released, so calling this again, as the destructor does after a failed Open, does nothing.
    if (_context) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
        _context = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _ownsVideo = false;
    }
}

void SdlWindow::UpdateSizes() {
    if (!_window)
        return;
    SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
}

float SdlWindow::PixelScaleX() const {
    // A 540-point window with 1080 drawable pixels gives 2. With no known width the scale is 1,
    // which avoids dividing by zero.
    return _windowWidth > 0 ? static_cast<float>(_drawableWidth) / static_cast<float>(_windowWidth) : 1.f;
}

float SdlWindow::PixelScaleY() const {
    return _windowHeight > 0 ? static_cast<float>(_drawableHeight) / static_cast<float>(_windowHeight) : 1.f;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (!_window || fullscreen == _fullscreen)
        return;
    // The flag follows only a switch that SDL accepted, so after a refusal the next toggle tries
    // the same direction again.
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        _fullscreen = fullscreen;
    UpdateSizes();
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    // The frame loop compares this with its target rate; 0 never exceeds a positive target, so an
    // unknown rate leads to a swap interval of 1.
    if (!_window || SDL_GetWindowDisplayMode(_window, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

bool SdlWindow::SetSwapInterval(int interval) {
    // An interval of 0 switches vsync off and therefore returns false even when the driver accepts
    // it.
    _vsyncActive = SDL_GL_SetSwapInterval(interval) == 0 && interval > 0;
    return _vsyncActive;
}

void SdlWindow::Swap() {
    if (_window)
        SDL_GL_SwapWindow(_window);
}

std::string SdlWindow::DescribeContext() const {
    if (!_context)
        return "no context";
    // glGetString returns null on an error, hence the fallback texts below.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return fmt::format("{} ({})", renderer ? renderer : "unknown renderer",
                       version ? version : "unknown version");
}

} // namespace engine
