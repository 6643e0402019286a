#pragma once
#include "engine/render/sdl/GlResources.h"

#include <string>

namespace engine::gl {

// Copies the scene target onto the window, scaling it up from the render scale. With night vision the
// copy turns into an image intensifier: brightness boosted, tinted green, with moving grain and a dark rim.
class PostProcess {
public:
    struct Settings {
        bool nightVision = false;
        float time = 0.f;
        float grain = 1.f;
    };

    PostProcess() = default;
    ~PostProcess();
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    bool Init(std::string& error);
    // Draws `source` over the viewport (x, y, width, height) of the bound target.
    void Composite(const RenderTarget& source, int x, int y, int width, int height, const Settings& settings);

private:
    Program _copy;
    Program _nightVision;
    GLuint _vao = 0;
};

} // namespace engine::gl
