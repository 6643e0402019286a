/*
 * Draws a batch of UI triangles with OpenGL, using one program per kind of shape, all compiled
 * from the same two shader sources with a different UI_KIND. Init builds the programs and records
 * the vertex layout, and must have succeeded before Draw is called. Draw uploads the batch once,
 * then cuts it into consecutive runs by the kind KindOf gives each triangle, and issues one draw
 * call per run. Apart from the colour picker's gradients, the fragment stage turns a distance or
 * the glyph field into coverage, which gives smooth edges.
 */
#include "engine/render/sdl/UiRenderer.h"

#include <cstddef>

#include <fmt/format.h>

namespace engine::gl {
namespace {

// Both stages follow this line and the program's UI_KIND define.
constexpr const char* kUiVersion = "#version 330 core\n";

// The attribute locations must match the Attribute calls in Init. Positions are pixels counted
// from the bottom left, like gl_FragCoord, so the clip rectangle can be compared with it directly:
// on a screen 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5. The flat outputs are taken from
// one vertex of each triangle, so its three vertices need the same colour, shape and clip.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aClip;
layout(location = 6) in float aW;
uniform vec2 uScreen;
#if UI_KIND == 1
out vec2 vUv;
#endif
flat out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec4 vClip;
void main() {
#if UI_KIND == 1
    vUv = aUv;
#endif
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vClip = aClip;
    // Scaled back by the point's weight, so what lies between the corners is interpolated with the
    // perspective of a world canvas (w is 1 on screen canvases).
    gl_Position = vec4((aPosition / uScreen * 2.0 - 1.0) * aW, 0.0, aW);
}
)";

// UI_KIND picks what the program draws: 0 rectangles, 1 glyphs, 2 ellipses and rings (the target
// markers), 3 the colour picker's gradients, 4 the pointed shapes, 5 upright rectangles with square
// corners. A software rasteriser works out every branch of a program for every pixel, so the one
// full-screen rectangle of a flash would otherwise pay for triangles and ellipses too. An upright
// rectangle's polygon is the rectangle itself in screen pixels: every pixel it covers lies inside, where
// the distance to its edge is the nearer side's, one pixel per pixel, so its coverage takes neither a
// square root nor derivatives.
constexpr const char* kUiFragment = R"(
#if UI_KIND == 1
in vec2 vUv;
uniform sampler2D uAtlas;
#endif
flat in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec4 vClip;
out vec4 fragColor;

float Box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}

float Ellipse(vec2 p, vec2 b) { return (length(p / max(b, vec2(0.001))) - 1.0) * min(b.x, b.y); }

void main() {
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z || gl_FragCoord.y > vClip.w)
        discard;
    int shape = int(vShape.w + 0.5);
    vec2 b = vShape.xy;
    float alpha;
    vec3 rgb = vColor.rgb;
#if UI_KIND == 3
    vec2 f = clamp(vLocal / max(b, vec2(0.001)) * 0.5 + 0.5, 0.0, 1.0);
    if (shape == 7) {
        rgb = f.y * mix(vec3(1.0), vColor.rgb, f.x);
    } else {
        float h = b.y >= b.x ? f.y : f.x;
        rgb = clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    }
    alpha = step(abs(vLocal.x), b.x) * step(abs(vLocal.y), b.y);
#elif UI_KIND == 1
    float t = texture(uAtlas, vUv).r;
    float w = max(fwidth(t) * 0.7, 0.002);
    alpha = smoothstep(0.5 - w, 0.5 + w, t);
#else
    float d;
#if UI_KIND == 0
    d = Box(vLocal, b, min(vShape.z, min(b.x, b.y)));
#elif UI_KIND == 5
    vec2 q = abs(vLocal) - b;
    d = max(q.x, q.y);
#elif UI_KIND == 2
    d = Ellipse(vLocal, b);
    if (shape == 3)
        d = abs(d + vShape.z * 0.5) - vShape.z * 0.5;
#else
    if (shape == 4) {
        d = Triangle(vLocal, vec2(-b.x, -b.y), vec2(0.0, b.y), vec2(b.x, -b.y));
    } else if (shape == 5) {
        d = (abs(vLocal.x) / b.x + abs(vLocal.y) / b.y - 1.0) * (b.x * b.y) / length(b);
    } else if (shape == 9) {
        float e = (abs(vLocal.x) / b.x + abs(vLocal.y) / b.y - 1.0) * (b.x * b.y) / length(b);
        d = abs(e + vShape.z * 0.5) - vShape.z * 0.5;
    } else {
        float head = Triangle(vLocal, vec2(0.0, b.y), vec2(b.x, 0.0), vec2(0.0, -b.y));
        float shaft = Box(vLocal - vec2(-b.x * 0.5, 0.0), vec2(b.x * 0.5, b.y * 0.35), 0.0);
        d = min(head, shaft);
    }
#endif
#if UI_KIND == 5
    alpha = clamp(0.5 - d, 0.0, 1.0);
#else
    float pixel = max(length(vec2(dFdx(d), dFdy(d))), 0.0001);
    alpha = clamp(0.5 - d / pixel, 0.0, 1.0);
#endif
#endif
    fragColor = vec4(rgb, vColor.a * alpha);
}
)";

// The program that draws a vertex's shape.
int KindOf(float shape) {
    // The shape number travels as a float, so it is rounded to the nearest integer, as in the
    // fragment program. That program compares it with literal numbers such as 3, 4, 5, 7 and 9, so
    // a renumbered UiShape has to be changed there too.
    switch (static_cast<UiShape>(static_cast<int>(shape + 0.5f))) {
    case UiShape::Rect:
        return 0;
    case UiShape::Glyph:
        return 1;
    case UiShape::Ellipse:
    case UiShape::Ring:
        return 2;
    case UiShape::SaturationValue:
    case UiShape::Hue:
        return 3;
    case UiShape::UprightRect:
        return 5;
    // Triangle, diamond, diamond ring and arrow end up here, told apart by the shape number inside
    // the program.
    default:
        return 4;
    }
}

// Describes one attribute of the buffer bound to GL_ARRAY_BUFFER at the time of the call and
// stores it in the bound vertex array, so both must be bound first. `offset` is a byte offset into
// UiVertex, passed as a pointer because the GL call demands one.
void Attribute(GLuint index, GLint size, GLenum type, bool normalized, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

bool UiRenderer::Init(std::string& error) {
    for (int kind = 0; kind < kKinds; ++kind) {
        // The define has to follow the version line, which GLSL wants before everything else.
        const std::string define = fmt::format("{}#define UI_KIND {}\n", kUiVersion, kind);
        const std::string name = fmt::format("ui {}", kind);
        // The first program that does not build ends Init, before the vertex buffer is created.
        if (!_programs[kind].Build(name.c_str(), (define + kUiVertex).c_str(), (define + kUiFragment).c_str(),
                                   error))
            return false;
    }
    _buffer.Create();
    glBindVertexArray(_buffer.Vao());
    glBindBuffer(GL_ARRAY_BUFFER, _buffer.Vbo());
    Attribute(0, 2, GL_FLOAT, false, offsetof(UiVertex, x));
    Attribute(1, 2, GL_FLOAT, false, offsetof(UiVertex, u));
    // Four bytes are normalised to the range 0 to 1, so 255 arrives in the shader as 1.0.
    Attribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, rgba));
    Attribute(3, 2, GL_FLOAT, false, offsetof(UiVertex, lx));
    // Read as one vec4: half size in x and y, the shape's parameter in z, its number in w. These
    // floats must stay next to each other in UiVertex, in this order.
    Attribute(4, 4, GL_FLOAT, false, offsetof(UiVertex, halfW));
    Attribute(5, 4, GL_FLOAT, false, offsetof(UiVertex, clip));
    Attribute(6, 1, GL_FLOAT, false, offsetof(UiVertex, w));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::Draw(const UiBatch& batch, const Texture& glyphAtlas, int screenWidth, int screenHeight) {
    // Reset before the early return, so an empty batch reports zero draw calls.
    _drawCalls = 0;
    const auto& vertices = batch.Vertices();
    if (vertices.empty())
        return;
    glViewport(0, 0, screenWidth, screenHeight);
    // Without the depth test the batch's order alone decides what covers what, and without culling
    // a polygon shows whichever way it winds.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that the target's opacity is kept. Half opacity over an
    // opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniform values belong to a program, so each one needs the screen size. The atlas sampler is
    // declared in the glyph program only.
    for (Program& program : _programs) {
        program.Use();
        glUniform2f(program.Uniform("uScreen"), static_cast<float>(screenWidth),
                    static_cast<float>(screenHeight));
        glUniform1i(program.Uniform("uAtlas"), 0);
    }
    glyphAtlas.Bind(0);
    _buffer.Upload(vertices.data(), vertices.size() * sizeof(UiVertex));
    glBindVertexArray(_buffer.Vao());
    // Runs of triangles that one program draws, in the batch's order, so what lies on top stays on top.
    int current = -1;
    // Rounded down to whole triangles, so 8 vertices would draw 6.
    const size_t count = vertices.size() - vertices.size() % 3;
    size_t runStart = 0;
    // Runs one step past the last triangle, where the kind -1 closes the final run. With three
    // triangles of kinds 0, 0 and 1, the step at 6 draws vertices 0 to 5 and the step at 9 draws 6
    // to 8, two calls in all.
    for (size_t first = 0; first <= count; first += 3) {
        const int kind = first < count ? KindOf(vertices[first].shape) : -1;
        if (kind == current)
            continue;
        if (current >= 0) {
            _programs[current].Use();
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runStart), static_cast<GLsizei>(first - runStart));
            ++_drawCalls;
        }
        current = kind;
        runStart = first;
    }
    glBindVertexArray(0);
    // Depth test and culling stay disabled after this, so drawing that needs them has to enable
    // them again.
    glDisable(GL_BLEND);
}

} // namespace engine::gl
