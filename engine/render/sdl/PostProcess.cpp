#include "engine/render/sdl/PostProcess.h"

#include <cmath>

namespace engine::gl {
namespace {

// Every corner of the full-screen triangle has w = 1, so the values it hands over need no perspective
// correction: without it the rasteriser spares a division per pixel.
constexpr const char* kVertex = R"(#version 330 core
noperspective out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The plain copy scales the scene up and nothing more; night vision is a program of its own, so the
// everyday frame does not pay for grain and vignette it then throws away.
constexpr const char* kCopyFragment = R"(#version 330 core
noperspective in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

// The night-vision pass's triangle also hands over each point's source pixel, so the grain and the scan
// lines need no scaling per pixel, and its place against the rim, stretched to the vignette's shape, so
// the vignette is only a length.
constexpr const char* kNightVisionVertex = R"(#version 330 core
uniform vec2 uSourceSize;
noperspective out vec2 vUv;
noperspective out vec2 vSource;
noperspective out vec2 vRim;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    vSource = p * uSourceSize;
    vRim = (p - 0.5) * vec2(1.0, 1.1);
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// This pass touches every pixel of the window, and under a software rasteriser its cost is what the
// night-vision look costs; the constants are folded by hand, so each step is as few operations as it can be.
constexpr const char* kNightVisionFragment = R"(#version 330 core
noperspective in vec2 vUv;
noperspective in vec2 vSource;
noperspective in vec2 vRim;
uniform sampler2D uScene;
uniform float uGrainSeed;
uniform float uGrain;
out vec4 fragColor;

float Hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

void main() {
    vec3 color = texture(uScene, vUv).rgb;
    float luminance = dot(color, vec3(0.299, 0.587, 0.114));
    // Intensifier tubes lift the shadows a little more than the lights; the gain of 1.3 keeps the
    // contrast of a scene the game has already brightened (flat white ambient light).
    // luminance^0.85, fitted as a blend of the value and its root (0.784 L + 0.224 sqrt L) to within
    // 0.012: pow() costs a software rasteriser a logarithm and an exponential for every pixel. The gain
    // is folded into the two weights.
    float lifted = luminance * 1.0192 + sqrt(luminance) * 0.2912 + 0.03;
    // Grain in source pixels, re-rolled about 24 times a second like the tube's own noise (the seed
    // and the strength come from the CPU, worked out once per frame).
    float grain = Hash(floor(vSource) + uGrainSeed) - 0.5;
    lifted += grain * uGrain;
    // The scan lines' sine of the source row, as the parabola through its crest and trough (within 0.06
    // of it, so within 0.004 of the picture): a sine is a long polynomial per pixel.
    float u = fract(vSource.y * 0.5) * 2.0 - 1.0;
    float scan = 0.94 - 0.24 * u * (1.0 - abs(u));
    // smoothstep(0.85, 0.3, r) written out with the reciprocal of its span: the built-in divides.
    float t = clamp((0.85 - length(vRim)) * (1.0 / 0.55), 0.0, 1.0);
    float vignette = t * t * (3.0 - 2.0 * t);
    fragColor = vec4(vec3(0.12, 1.0, 0.28) * (clamp(lifted, 0.0, 1.2) * scan * vignette), 1.0);
}
)";

} // namespace

PostProcess::~PostProcess() {
    if (_vao)
        glDeleteVertexArrays(1, &_vao);
}

bool PostProcess::Init(std::string& error) {
    if (!_copy.Build("post copy", kVertex, kCopyFragment, error) ||
        !_nightVision.Build("night vision", kNightVisionVertex, kNightVisionFragment, error))
        return false;
    glGenVertexArrays(1, &_vao);
    return true;
}

void PostProcess::Composite(const RenderTarget& source, int x, int y, int width, int height,
                            const Settings& settings) {
    glViewport(x, y, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    Program& program = settings.nightVision ? _nightVision : _copy;
    program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.ColorTexture());
    glUniform1i(program.Uniform("uScene"), 0);
    if (settings.nightVision) {
        glUniform2f(program.Uniform("uSourceSize"), static_cast<float>(source.Width()),
                    static_cast<float>(source.Height()));
        glUniform1f(program.Uniform("uGrainSeed"), std::floor(settings.time * 24.f) * 17.13f);
        glUniform1f(program.Uniform("uGrain"), 0.16f * settings.grain);
    }
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace engine::gl
