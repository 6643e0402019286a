/*
 * Draws a SceneDrawList with OpenGL: opaque meshes, sky, transparent meshes, then strips and
 * billboards, which test depth without writing it. Init must succeed before Render, as it builds
 * the programs and buffers used here. Opaque meshes are sorted into batches sharing a program,
 * texture and mesh, and each batch is one instanced draw. GPU copies of meshes and textures are
 * made on first use and cached. The order and scratch vectors are members reused by several
 * passes, so their contents hold only within one. A current GL context is needed throughout, also
 * for destruction.
 */
#include "engine/render/sdl/SceneRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/sdl/ProceduralTextures.h"
#include "engine/render/sdl/SceneShaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>

namespace engine::gl {
namespace {

constexpr int kInstanceFloats = 36;
// An attribute holds at most four floats, so 36 floats take nine attributes. They occupy locations
// 3 to 11, after the mesh's position, normal and texture coordinates at 0 to 2.
constexpr GLuint kInstanceAttributes = kInstanceFloats / 4;
// Position (3), colour (4) and the coordinate across the ribbon (1).
constexpr int kStripVertexFloats = 8;
// Centre (3), size (1), colour (4) and rotation (1), in the order DrawBillboards writes them.
constexpr int kBillboardFloats = 9;
constexpr GLuint kInstanceFirstAttribute = 3;
// Triangle corners drawn before the rasteriser's threads are handed the work so far. A busy battle's
// opaque pass has some 50 000: handed over in one piece at its end, the threads stood idle while this
// thread transformed and binned all of it, about a tenth of the frame. In pieces of a sixth of that
// they start filling after the first few batches; each hand-over costs little against that.
constexpr size_t kFlushIndices = 8000;
// The sky's gradient is exact at the grid's corners; this many cells per side hide the interpolation.
constexpr int kSkyCells = 24;

// GLSL wants the version line first, so it is put on here. Defines passed at the head of the body
// land after the common code, which therefore cannot depend on them.
std::string Stage(const char* body) {
    // Appended piece by piece: GCC 12 reports a false out-of-bounds copy for the chained operator+ here.
    std::string source = "#version 330 core\n";
    source += shaders::kSceneCommon;
    source += body;
    return source;
}

bool BuildScene(Program& program, const char* name, const char* vs, const char* fs, std::string& error) {
    return program.Build(name, Stage(vs).c_str(), Stage(fs).c_str(), error);
}

// The lit program's variant for a surface, a texture, the burnt or being-built looks and fog worked out
// per corner.
constexpr int LitVariant(int surface, bool textured, bool effects, bool vertexFog) {
    // Packs the choices into one index: textured water without effects and with fog per corner is
    // 2 * 8 + 4 + 1 = 21. The highest is 23, so the program array needs 24 entries.
    return surface * 8 + (textured ? 4 : 0) + (effects ? 2 : 0) + (vertexFog ? 1 : 0);
}

// Unpacks the index LitVariant made and passes each part to the shader as a define. For 21: 21 / 8
// = 2, (21 / 4) % 2 = 1, (21 / 2) % 2 = 0 and 21 % 2 = 1. A change to the packing must be made in
// both places.
bool BuildLitVariant(Program& program, int variant, std::string& error) {
    auto define = [](const char* name, int value) {
        return std::string("#define ") + name + " " + std::to_string(value) + "\n";
    };
    const std::string defines = define("SURFACE", variant / 8) + define("TEXTURED", (variant / 4) % 2) +
                                define("EFFECTS", (variant / 2) % 2) + define("VERTEX_FOG", variant % 2);
    const std::string name = "lit variant " + std::to_string(variant);
    const std::string vs = defines + shaders::kLitVertex;
    const std::string fs = defines + shaders::kLitFragment;
    return BuildScene(program, name.c_str(), vs.c_str(), fs.c_str(), error);
}

// The same codes serve as the SURFACE define and as a value in the instance data, where they have
// to be floats.
float SurfaceCode(Surface s) {
    switch (s) {
    case Surface::Lit:
        return 0.f;
    case Surface::Unlit:
        return 1.f;
    case Surface::Water:
        return 2.f;
    }
    return 0.f;
}

// How far across a mesh reaches in the world (the radius of its box's corners, at its largest scale).
float WorldRadius(const MeshItem& item) {
    const Mat4& m = item.model;
    // The columns' lengths are the scales along the mesh's axes. Taking the largest gives an upper
    // bound: half-sizes (3, 4, 0) scaled by (1, 2, 1) give 5 * 2 = 10.
    const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    return glm::length(item.mesh->GetBounds().Extents()) * scale;
}

// Fog that climbs from none to all over `depth` metres along a smooth step bends so little across a
// mesh a twelfth of that across that working it out at the corners is off by under a hundredth.
constexpr float kVertexFogSpan = 1.f / 12.f;

int VariantOf(const MeshItem& item, const SceneView& view) {
    const int surface = static_cast<int>(SurfaceCode(item.surface));
    const bool water = item.surface == Surface::Water;
    // Twice the radius is the width across. With fog from 60 to 600 the limit is 540 / 12 = 45, so
    // meshes up to 45 across qualify. Without fog every size does.
    const bool smallAgainstFog =
        !view.fog || 2.f * WorldRadius(item) <= kVertexFogSpan * (view.fogEnd - view.fogStart);
    // Water is kept out of the per-corner fog whatever its size.
    return LitVariant(surface, !item.texture.empty(), item.blendAmount > 0.f || item.hasFillThreshold,
                      !water && smallAgainstFog);
}

// Describes the buffer now bound to GL_ARRAY_BUFFER and records it in the bound vertex array, so
// both must be bound first. The offset counts floats, the stride bytes.
void FloatAttribute(GLuint index, GLint size, GLsizei stride, size_t offsetFloats) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
}

} // namespace

// Nothing but floats, so there is no padding and sizeof (144 bytes) can serve as the stride.
struct SceneRenderer::Instance {
    float values[kInstanceFloats];
};

// The GPU copy of one mesh. It refers to the mesh weakly, so the cache does not keep a mesh alive,
// and it frees its GL objects when its slot is dropped.
struct SceneRenderer::GpuMesh {
    std::weak_ptr<const Mesh> owner;
    // All bits set means nothing has been uploaded yet, so the version check in MeshFor fills a
    // new slot.
    uint64_t version = ~0ull;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;

    ~GpuMesh() {
        if (ebo)
            glDeleteBuffers(1, &ebo);
        if (vbo)
            glDeleteBuffers(1, &vbo);
        if (vao)
            glDeleteVertexArrays(1, &vao);
    }
};

// Defined here because the cached GpuMesh pointers can only be destroyed where that type is
// complete.
SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    _meshes.clear();
    if (_instanceVbo)
        glDeleteBuffers(1, &_instanceVbo);
    if (_billboardInstanceVbo)
        glDeleteBuffers(1, &_billboardInstanceVbo);
    if (_quadVbo)
        glDeleteBuffers(1, &_quadVbo);
    if (_billboardVao)
        glDeleteVertexArrays(1, &_billboardVao);
    if (_skyVbo)
        glDeleteBuffers(1, &_skyVbo);
    if (_skyVao)
        glDeleteVertexArrays(1, &_skyVao);
}

// Stops at the first program that fails to build and returns false with the error. Whatever was
// created by then is released by the destructor, which skips handles that are still zero.
bool SceneRenderer::Init(std::string& error) {
    // All variants are built up front, so no shader has to be compiled in the middle of a frame.
    for (int variant = 0; variant < kLitVariants; ++variant)
        if (!BuildLitVariant(_lit[variant], variant, error))
            return false;
    if (!BuildScene(_sky, "sky", shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !BuildScene(_strip, "strip", shaders::kStripVertex, shaders::kStripFragment, error) ||
        !BuildScene(_billboard, "billboard", shaders::kBillboardVertex, shaders::kBillboardFragment, error))
        return false;

    // Multiplying by white changes nothing, so this single texel stands in wherever an item has no
    // texture.
    const uint8_t white[4] = {255, 255, 255, 255};
    _white.Create(1, 1, 4, white, true, false);

    // The sky grid: cells of the screen in normalised device coordinates, two triangles each.
    std::vector<float> grid;
    for (int y = 0; y < kSkyCells; ++y) {
        for (int x = 0; x < kSkyCells; ++x) {
            auto at = [](int i) { return static_cast<float>(i) / static_cast<float>(kSkyCells) * 2.f - 1.f; };
            const float x0 = at(x), x1 = at(x + 1), y0 = at(y), y1 = at(y + 1);
            grid.insert(grid.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
        }
    }
    _skyVertices = static_cast<GLsizei>(grid.size() / 2);
    glGenVertexArrays(1, &_skyVao);
    glBindVertexArray(_skyVao);
    glGenBuffers(1, &_skyVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _skyVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(),
                 GL_STATIC_DRAW);
    FloatAttribute(0, 2, 2 * sizeof(float), 0);
    glBindVertexArray(0);
    // Must exist before the first MeshFor call, which binds it. It gets its storage in DrawMeshes.
    glGenBuffers(1, &_instanceVbo);

    // Corners in triangle strip order: bottom left, bottom right, top left, top right.
    const float quad[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &_billboardVao);
    glBindVertexArray(_billboardVao);
    glGenBuffers(1, &_quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    FloatAttribute(0, 2, 2 * sizeof(float), 0);
    glGenBuffers(1, &_billboardInstanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _billboardInstanceVbo);
    constexpr GLsizei stride = kBillboardFloats * sizeof(float);
    FloatAttribute(1, 4, stride, 0);
    FloatAttribute(2, 4, stride, 4);
    FloatAttribute(3, 1, stride, 8);
    // A divisor of 1 advances these attributes once per quad, while the corner in attribute 0
    // advances per vertex.
    glVertexAttribDivisor(1, 1);
    glVertexAttribDivisor(2, 1);
    glVertexAttribDivisor(3, 1);

    _stripBuffer.Create();
    // The layout is recorded once in this vertex array; DrawStrips then only uploads and binds.
    glBindVertexArray(_stripBuffer.Vao());
    glBindBuffer(GL_ARRAY_BUFFER, _stripBuffer.Vbo());
    constexpr GLsizei stripStride = kStripVertexFloats * sizeof(float);
    FloatAttribute(0, 3, stripStride, 0);
    FloatAttribute(1, 4, stripStride, 3);
    FloatAttribute(2, 1, stripStride, 7);
    glBindVertexArray(0);
    return true;
}

// Finds or makes the GPU copy of a mesh and uploads it again when the mesh's version has moved on.
// It leaves no vertex array bound and may overwrite _scratch, so callers must not keep data there
// across the call.
SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    auto& slot = _meshes[mesh.get()];
    // A slot whose owner died belongs to an old mesh that happened to live at the same address.
    if (slot && (slot->owner.expired() || slot->owner.lock() != mesh))
        slot.reset();
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->owner = mesh;
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ebo);
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        constexpr GLsizei stride = 8 * sizeof(float);
        FloatAttribute(0, 3, stride, 0);
        FloatAttribute(1, 3, stride, 3);
        FloatAttribute(2, 2, stride, 6);
        // The vertex array remembers its element buffer, so binding it once here is enough for
        // every later draw.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        // Only the enabling and the divisor are set here. The pointers depend on where a batch
        // starts, so DrawInstances sets them for each draw.
        for (GLuint i = 0; i < kInstanceAttributes; ++i) {
            glEnableVertexAttribArray(kInstanceFirstAttribute + i);
            glVertexAttribDivisor(kInstanceFirstAttribute + i, 1);
        }
        glBindVertexArray(0);
    }
    if (slot->version != mesh->Version()) {
        const auto& positions = mesh->Vertices();
        const auto& normals = mesh->Normals();
        const auto& uv = mesh->UV();
        _scratch.clear();
        _scratch.reserve(positions.size() * 8);
        for (size_t i = 0; i < positions.size(); ++i) {
            // Normals and texture coordinates may be fewer than the positions; a vertex without
            // them points straight up and samples at (0, 0).
            const Vec3 n = i < normals.size() ? normals[i] : Vec3(0.f, 1.f, 0.f);
            const Vec2 t = i < uv.size() ? uv[i] : Vec2(0.f);
            _scratch.insert(_scratch.end(),
                            {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, t.x, t.y});
        }
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_scratch.size() * sizeof(float)),
                     _scratch.data(), GL_STATIC_DRAW);
        const auto& triangles = mesh->Triangles();
        // No explicit bind is needed: binding the slot's vertex array brought its own element
        // buffer back. Without that the indices would land in another mesh's buffer or fail.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(uint32_t)),
                     triangles.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        slot->indexCount = static_cast<GLsizei>(triangles.size());
        slot->version = mesh->Version();
    }
    return *slot;
}

const Texture& SceneRenderer::TextureFor(const std::string& name) {
    if (name.empty())
        return _white;
    auto it = _textures.find(name);
    if (it == _textures.end()) {
        const TextureFamily family = FamilyOf(name);
        std::unique_ptr<Texture> texture;
        // An unknown name is cached as a null entry, so the warning appears once per name and
        // later lookups fall through to white.
        if (family == TextureFamily::Unknown) {
            Log::Warning("Renderer: no procedural texture for '{0}'; drawing it in its material colour",
                         name);
        } else {
            const TextureImage image = GenerateTexture(family);
            texture = std::make_unique<Texture>();
            texture->Create(image.width, image.height, 4, image.rgba.data(), true, true);
        }
        it = _textures.emplace(name, std::move(texture)).first;
    }
    return it->second ? *it->second : _white;
}

// Drops the GPU copies whose mesh no longer exists. Textures are left in their cache, since they
// are keyed by name and not tied to an owner.
void SceneRenderer::CollectGarbage() {
    std::erase_if(_meshes, [](const auto& entry) { return !entry.second || entry.second->owner.expired(); });
}

// Makes the program current as well, so callers can set their own uniforms right after it.
void SceneRenderer::SetCommonUniforms(Program& program, const SceneView& view, const Mat4& viewProj,
                                      float time) {
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(program.Uniform("uCameraPos"), 1, glm::value_ptr(view.cameraPosition));
    // Normalising a zero-length direction would give NaN and spoil all lighting, so such a light
    // shines straight down instead.
    const Vec3 dir =
        glm::length(view.lightDirection) > 1e-6f ? glm::normalize(view.lightDirection) : Vec3(0, -1, 0);
    glUniform3fv(program.Uniform("uLightDir"), 1, glm::value_ptr(dir));
    // Intensity is folded into the colour, so a view without a sun, at intensity 0, sends black.
    const Vec3 light = Vec3(view.lightColor) * view.lightIntensity;
    glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(light));
    glUniform3f(program.Uniform("uAmbient"), view.ambient.r, view.ambient.g, view.ambient.b);
    glUniform3f(program.Uniform("uFogColor"), view.fogColor.r, view.fogColor.g, view.fogColor.b);
    // Fog amount before its smooth step: (distance - start) / (end - start), as a ramp x * distance + y.
    const float fogScale = view.fog ? 1.f / std::max(view.fogEnd - view.fogStart, 0.001f) : 0.f;
    // With fog from 60 to 600 the ramp is distance / 540 - 0.111, which is 0.5 at 330. With fog
    // off both parts are 0, so the amount is 0 at any distance.
    glUniform2f(program.Uniform("uFogRamp"), fogScale, -view.fogStart * fogScale);
    glUniform1f(program.Uniform("uTime"), time);
}

// Draws one camera's list into the bound target. shownFrom and shownTo bound the target rows that
// will be seen; rows outside them are cleared but not drawn.
void SceneRenderer::Render(const SceneDrawList& list, int targetWidth, int targetHeight, float time,
                           int shownFrom, int shownTo) {
    _stats = {};
    const SceneView& view = list.view;
    const int x = static_cast<int>(view.viewport.x * static_cast<float>(targetWidth));
    const int y = static_cast<int>(view.viewport.y * static_cast<float>(targetHeight));
    // At least one pixel each way, so a tiny viewport does not round down to nothing.
    const int w = std::max(1, static_cast<int>(view.viewport.z * static_cast<float>(targetWidth)));
    const int h = std::max(1, static_cast<int>(view.viewport.w * static_cast<float>(targetHeight)));
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so this keeps the clear inside the
    // camera's part of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    GLbitfield clear = 0;
    if (view.clearColor) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1.f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    // Clearing colour takes depth with it even when clearDepth is off: old depth would otherwise
    // hide new objects against a fresh background.
    if (view.clearDepth || view.clearColor)
        clear |= GL_DEPTH_BUFFER_BIT;
    // The depth mask also governs glClear, so depth writes must be on before it.
    glDepthMask(GL_TRUE);
    if (clear)
        glClear(clear);
    // The clear keeps the whole viewport: cut to a part of the target, a clear becomes a drawn rectangle.
    const int from = std::max(y, shownFrom);
    const int to = std::min(y + h, shownTo);
    // Only the scissor shrinks. The viewport stays whole, so the projection does not change: a
    // 720-row view shown from 90 to 630 keeps its scale and fills 540 rows.
    if (from != y || to != y + h)
        glScissor(x, from, w, std::max(0, to - from));

    const Mat4 viewProj = view.projection * view.view;
    glEnable(GL_DEPTH_TEST);
    // Equal depths pass, so a mesh's second opaque material is not rejected by the depth its first
    // one wrote.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound for a camera that looks along +z; seen through OpenGL's -z their fronts are clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    DrawMeshes(list, viewProj, time, false);
    // The sky follows the opaque meshes with the depth test still on, so it need not be shaded
    // where they cover it. It is skipped when the colour was not cleared, to keep the picture
    // already there.
    if (view.clearColor && view.skyGradient)
        DrawSky(view, viewProj);
    glFlush();

    glEnable(GL_BLEND);
    // Alpha has its own factors: the source counts in full, so the target's alpha gathers coverage
    // instead of being multiplied by itself.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes are still on here, so a transparent mesh hides strips and billboards that lie
    // behind it.
    DrawMeshes(list, viewProj, time, true);
    // Strips and billboards are hidden by meshes but do not hide each other, so overlapping soft
    // edges blend without cut-outs.
    glDepthMask(GL_FALSE);
    // Ribbons and quads have no dependable winding, so culling would drop some of them.
    glDisable(GL_CULL_FACE);
    DrawStrips(list, viewProj, time);
    DrawBillboards(list, viewProj, time);
    // Put back for the next camera, whose depth clear would do nothing with the mask off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void SceneRenderer::DrawSky(const SceneView& view, const Mat4& viewProj) {
    SetCommonUniforms(_sky, view, viewProj, 0.f);
    // The grid is given in screen coordinates; the inverse is what leads from there back into the
    // world.
    const Mat4 inverse = glm::inverse(viewProj);
    glUniformMatrix4fv(_sky.Uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3f(_sky.Uniform("uBackground"), view.background.r, view.background.g, view.background.b);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, _skyVertices);
    ++_stats.drawCalls;
    // Transparent meshes are drawn next and rely on both depth writes and culling.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Draws either the opaque or the transparent items: picks them into _order, sorts them, packs
// their instance data in that order and draws batch by batch. A batch is therefore a run of
// neighbouring instances in the buffer.
void SceneRenderer::DrawMeshes(const SceneDrawList& list, const Mat4& viewProj, float time,
                               bool transparent) {
    _order.clear();
    for (size_t i = 0; i < list.meshes.size(); ++i) {
        const MeshItem& item = list.meshes[i];
        if (item.mesh && item.transparent == transparent && item.mesh->TriangleCount() > 0)
            _order.push_back(i);
    }
    if (_order.empty())
        return;
    const Vec3 eye = list.view.cameraPosition;
    // Both arrays are indexed by the item's place in the list, not in _order. Entries for items
    // not picked in this pass may be stale and must not be read.
    _distances.resize(list.meshes.size());
    _variants.resize(list.meshes.size());
    for (size_t i : _order) {
        _distances[i] = glm::length(Vec3(list.meshes[i].model[3]) - eye);
        _variants[i] = VariantOf(list.meshes[i], list.view);
    }
    if (transparent) {
        // Blending needs the farthest first. The stable sort keeps items at equal distance in list
        // order, so the several materials of one mesh stay in sequence.
        std::stable_sort(_order.begin(), _order.end(),
                         [&](size_t a, size_t b) { return _distances[a] > _distances[b]; });
    } else {
        // Batches by program, texture and mesh; inside a batch nearest first, so hidden pixels fail the
        // depth test before they are shaded.
        std::sort(_order.begin(), _order.end(), [&](size_t a, size_t b) {
            const MeshItem& ia = list.meshes[a];
            const MeshItem& ib = list.meshes[b];
            if (_variants[a] != _variants[b])
                return _variants[a] < _variants[b];
            if (ia.texture != ib.texture)
                return ia.texture < ib.texture;
            // Address order means nothing in itself; it only brings instances of the same mesh
            // together.
            if (ia.mesh != ib.mesh)
                return ia.mesh.get() < ib.mesh.get();
            return _distances[a] < _distances[b];
        });
        OrderBatchesBySize(list);
    }

    _instances.resize(_order.size());
    for (size_t k = 0; k < _order.size(); ++k) {
        const MeshItem& item = list.meshes[_order[k]];
        float* v = _instances[k].values;
        const Mat4& m = item.model;
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling:
        // stretched by 2 along x, a normal's x part is halved.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(m)));
        // These fill the fourth component beside each normal row: texture offset x, offset y, and
        // whether the item is textured.
        const float extra[3] = {item.textureOffset.x, item.textureOffset.y, item.texture.empty() ? 0.f : 1.f};
        // Matrices go out by rows. The model's fourth row is (0, 0, 0, 1) for a plain placement,
        // so it is left out and saves an attribute.
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col)
                v[row * 4 + col] = m[col][row];
            for (int col = 0; col < 3; ++col)
                v[12 + row * 4 + col] = normal[col][row];
            v[12 + row * 4 + 3] = extra[row];
        }
        v[24] = item.color.r;
        v[25] = item.color.g;
        v[26] = item.color.b;
        v[27] = item.color.a;
        v[28] = item.blendAmount;
        v[29] = SurfaceCode(item.surface);
        v[30] = item.textureScale.x;
        v[31] = item.textureScale.y;
        v[32] = item.fillThreshold;
        v[33] = item.hasFillThreshold ? 1.f : 0.f;
        v[34] = 0.f;
        // Fills the ninth group of four, so no uninitialised floats are uploaded.
        v[35] = 0.f;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const size_t bytes = _instances.size() * sizeof(Instance);
    // Growing by half as much again spares a new size for every small increase: 100 instances need
    // 14400 bytes and reserve 21600.
    if (bytes > _instanceCapacity)
        _instanceCapacity = bytes + bytes / 2;
    // Asking for fresh storage lets the driver keep the old block for draws still in flight, such
    // as the opaque pass of this frame, instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());

    int current = -1;
    size_t start = 0;
    size_t sinceFlush = 0;
    while (start < _order.size()) {
        const size_t end = BatchEnd(list, start, transparent);
        const MeshItem& first = list.meshes[_order[start]];
        // Programs are switched only when the variant changes. Starting at -1 makes the first
        // batch set one up.
        if (const int variant = _variants[_order[start]]; variant != current) {
            current = variant;
            SetCommonUniforms(_lit[variant], list.view, viewProj, time);
            glUniform1i(_lit[variant].Uniform("uTexture"), 0);
        }
        TextureFor(first.texture).Bind(0);
        // This can rebind the vertex array and array buffer while uploading; DrawInstances binds
        // both again, so the order of these two calls matters.
        GpuMesh& gpu = MeshFor(first.mesh);
        DrawInstances(gpu, start, end - start);
        // Handing work to the rasteriser's threads lets them fill pixels while this thread goes on
        // transforming; each hand-over costs a little, so it waits for a worthwhile amount.
        sinceFlush += static_cast<size_t>(gpu.indexCount) * (end - start);
        // A mesh of 36 indices drawn 250 times counts 9000 and is handed over at once; smaller
        // batches add up until they reach the limit.
        if (sinceFlush >= kFlushIndices) {
            glFlush();
            sinceFlush = 0;
        }
        start = end;
    }
    _stats.meshItems += static_cast<int>(_order.size());
}

// Returns the index just past the batch that begins at start. Transparent items are drawn singly,
// since merging them could break the back-to-front order. _variants must be filled in for all
// items in _order.
size_t SceneRenderer::BatchEnd(const SceneDrawList& list, size_t start, bool transparent) const {
    size_t end = start + 1;
    if (transparent)
        return end;
    const size_t head = _order[start];
    const MeshItem& first = list.meshes[head];
    while (end < _order.size()) {
        const size_t next = _order[end];
        if (list.meshes[next].mesh != first.mesh || list.meshes[next].texture != first.texture ||
            _variants[next] != _variants[head])
            break;
        ++end;
    }
    return end;
}

void SceneRenderer::OrderBatchesBySize(const SceneDrawList& list) {
    // Small things first, big surfaces (the sea, an island) last: seen from above, the big ones lie
    // behind everything else, so the pixels that ships and debris cover fail the depth test before the
    // water is worked out for them. A software rasteriser pays for every pixel it shades.
    std::vector<BatchSpan>& batches = _batches;
    batches.clear();
    for (size_t start = 0; start < _order.size();) {
        BatchSpan batch{start, BatchEnd(list, start, false), 0.f};
        // A batch counts as large as its largest member, so one big instance moves all of its
        // companions back.
        for (size_t k = batch.start; k < batch.end; ++k)
            batch.size = std::max(batch.size, WorldRadius(list.meshes[_order[k]]));
        batches.push_back(batch);
        start = batch.end;
    }
    // Grouping by program now gives way to size; batches of equal size keep their earlier order.
    // Items inside a batch are not reordered, so they stay nearest first.
    std::stable_sort(batches.begin(), batches.end(),
                     [](const BatchSpan& a, const BatchSpan& b) { return a.size < b.size; });
    _scratchOrder.clear();
    for (const BatchSpan& batch : batches)
        _scratchOrder.insert(_scratchOrder.end(), _order.begin() + static_cast<std::ptrdiff_t>(batch.start),
                             _order.begin() + static_cast<std::ptrdiff_t>(batch.end));
    // Swapping keeps the storage of both vectors for the next frame.
    _order.swap(_scratchOrder);
}

void SceneRenderer::DrawInstances(GpuMesh& mesh, size_t first, size_t count) {
    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer takes its buffer from this binding, not from the vertex array, so it
    // must come before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    constexpr GLsizei stride = sizeof(Instance);
    // OpenGL 3.3 has no draw call with a first instance, so the pointers are moved instead: a
    // batch starting at instance 10 begins at float 360, byte 1440.
    const size_t base = first * kInstanceFloats;
    for (GLuint i = 0; i < kInstanceAttributes; ++i)
        glVertexAttribPointer(kInstanceFirstAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>((base + i * 4) * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++_stats.drawCalls;
}

// Builds camera-facing triangles for all ribbons on the CPU, then draws them in at most two calls:
// alpha-blended ribbons first, additive ones second.
void SceneRenderer::DrawStrips(const SceneDrawList& list, const Mat4& viewProj, float time) {
    if (list.strips.empty())
        return;
    const Vec3 eye = list.view.cameraPosition;
    for (int pass = 0; pass < 2; ++pass) {
        const bool additive = pass == 1;
        _scratch.clear();
        for (const Strip& strip : list.strips) {
            if (strip.additive != additive)
                continue;
            const StripPoint* points = list.stripPoints.data() + strip.first;
            Vec3 prevLeft{0.f}, prevRight{0.f};
            Color prevColor{0.f};
            for (size_t i = 0; i < strip.count; ++i) {
                const Vec3 p = points[i].position;
                // The direction at a point runs from its previous to its next neighbour, which
                // smooths the corners. At the ends the point itself stands in for the missing one.
                const Vec3 ahead = points[std::min(i + 1, strip.count - 1)].position;
                const Vec3 behind = points[i == 0 ? 0 : i - 1].position;
                Vec3 tangent = ahead - behind;
                // Perpendicular to both the ribbon and the line to the eye, so the flat side turns
                // towards the camera.
                Vec3 side = glm::cross(tangent, eye - p);
                const float len = glm::length(side);
                // Half the width goes to each side. When the ribbon points straight at the eye or
                // its points coincide, the cross product vanishes and the world's x axis is used
                // instead of dividing by zero.
                side = len > 1e-6f ? side / len * (points[i].width * 0.5f)
                                   : Vec3(points[i].width * 0.5f, 0.f, 0.f);
                const Vec3 left = p - side;
                const Vec3 right = p + side;
                const Color c = points[i].color;
                if (i > 0) {
                    auto put = [&](Vec3 q, Color k, float across) {
                        _scratch.insert(_scratch.end(), {q.x, q.y, q.z, k.r, k.g, k.b, k.a, across});
                    };
                    // Two triangles per segment, sharing the diagonal from the previous left to
                    // the current right corner. Separate triangles let unconnected ribbons share
                    // one draw; a ribbon of 5 points gives 4 * 6 = 24 vertices.
                    put(prevLeft, prevColor, 0.f);
                    put(prevRight, prevColor, 1.f);
                    put(right, c, 1.f);
                    put(prevLeft, prevColor, 0.f);
                    put(right, c, 1.f);
                    put(left, c, 0.f);
                }
                prevLeft = left;
                prevRight = right;
                prevColor = c;
            }
            ++_stats.strips;
        }
        if (_scratch.empty())
            continue;
        SetCommonUniforms(_strip, list.view, viewProj, time);
        glUniform1f(_strip.Uniform("uAdditive"), additive ? 1.f : 0.f);
        if (additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        _stripBuffer.Upload(_scratch.data(), _scratch.size() * sizeof(float));
        glBindVertexArray(_stripBuffer.Vao());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_scratch.size() / kStripVertexFloats));
        ++_stats.drawCalls;
    }
    // The additive pass may have left its own blending, so the usual one is restored for what
    // follows.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws particles as instances of one quad, alpha-blended ones first and additive ones after. It
// reuses _order, here for billboard indices.
void SceneRenderer::DrawBillboards(const SceneDrawList& list, const Mat4& viewProj, float time) {
    if (list.billboards.empty())
        return;
    const Vec3 eye = list.view.cameraPosition;
    // The camera's axes in world space are the rows of the view matrix's rotation.
    const Vec3 right(list.view.view[0][0], list.view.view[1][0], list.view.view[2][0]);
    const Vec3 up(list.view.view[0][1], list.view.view[1][1], list.view.view[2][1]);
    for (int pass = 0; pass < 2; ++pass) {
        const bool additive = pass == 1;
        _order.clear();
        for (size_t i = 0; i < list.billboards.size(); ++i)
            if (list.billboards[i].additive == additive)
                _order.push_back(i);
        if (_order.empty())
            continue;
        // Additive light sums to the same result in any order, so only the alpha-blended quads
        // need sorting from far to near.
        if (!additive) {
            auto distance = [&](size_t i) { return glm::length(list.billboards[i].center - eye); };
            std::stable_sort(_order.begin(), _order.end(),
                             [&](size_t a, size_t b) { return distance(a) > distance(b); });
        }
        _scratch.clear();
        for (size_t i : _order) {
            const Billboard& b = list.billboards[i];
            // The order must match the attributes set in Init: centre with size, then colour, then
            // rotation.
            _scratch.insert(_scratch.end(), {b.center.x, b.center.y, b.center.z, b.size, b.color.r, b.color.g,
                                             b.color.b, b.color.a, b.rotation});
        }
        SetCommonUniforms(_billboard, list.view, viewProj, time);
        glUniform3fv(_billboard.Uniform("uCameraRight"), 1, glm::value_ptr(right));
        glUniform3fv(_billboard.Uniform("uCameraUp"), 1, glm::value_ptr(up));
        glUniform1f(_billboard.Uniform("uAdditive"), additive ? 1.f : 0.f);
        if (additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(_billboardVao);
        glBindBuffer(GL_ARRAY_BUFFER, _billboardInstanceVbo);
        const size_t bytes = _scratch.size() * sizeof(float);
        if (bytes > _billboardCapacity)
            _billboardCapacity = bytes + bytes / 2;
        // Fresh storage for each pass, so the additive upload does not disturb the alpha-blended
        // quads just submitted.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_billboardCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _scratch.data());
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_order.size()));
        ++_stats.drawCalls;
        _stats.billboards += static_cast<int>(_order.size());
    }
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace engine::gl
