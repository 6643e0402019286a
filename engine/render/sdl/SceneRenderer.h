#pragma once
#include "engine/render/sdl/GlResources.h"
#include "engine/render/sdl/SceneDrawList.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::gl {

// Draws one camera's SceneDrawList into the bound target: sky gradient, opaque meshes batched by mesh
// and texture into instanced draws, then transparent meshes back to front, strips and particles.
// It only reads the list; meshes are uploaded once per version and dropped when their owner is gone.
class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int meshItems = 0;
        int billboards = 0;
        int strips = 0;
    };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the programs and makes the built-in textures; needs a current context.
    bool Init(std::string& error);
    // `targetWidth` x `targetHeight` is the bound target's size; the view's viewport is a part of it. Only
    // the target's rows [shownFrom, shownTo) are drawn (the rest lies under opaque UI).
    void Render(const SceneDrawList& list, int targetWidth, int targetHeight, float time, int shownFrom = 0,
                int shownTo = 1 << 30);
    const Stats& LastStats() const { return _stats; }
    // Forgets GPU copies of meshes whose owners were destroyed.
    void CollectGarbage();

private:
    struct GpuMesh;
    struct Instance;
    GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
    const Texture& TextureFor(const std::string& name);
    void SetCommonUniforms(Program& program, const SceneView& view, const Mat4& viewProj, float time);
    void DrawSky(const SceneView& view, const Mat4& viewProj);
    void DrawMeshes(const SceneDrawList& list, const Mat4& viewProj, float time, bool transparent);
    void OrderBatchesBySize(const SceneDrawList& list);
    // One past the last item, from `start` in the draw order, that shares the first one's draw call.
    size_t BatchEnd(const SceneDrawList& list, size_t start, bool transparent) const;
    void DrawInstances(GpuMesh& mesh, size_t first, size_t count);
    void DrawStrips(const SceneDrawList& list, const Mat4& viewProj, float time);
    void DrawBillboards(const SceneDrawList& list, const Mat4& viewProj, float time);

    // Surfaces (lit, unlit, water) times textured or not, with or without the burnt/built looks, and
    // fog per pixel or per corner.
    static constexpr int kLitVariants = 24;
    Program _lit[kLitVariants];
    Program _sky;
    Program _strip;
    Program _billboard;
    Texture _white;
    GLuint _skyVao = 0;
    GLuint _skyVbo = 0;
    GLsizei _skyVertices = 0;
    GLuint _instanceVbo = 0;
    size_t _instanceCapacity = 0;
    GLuint _quadVbo = 0;
    GLuint _billboardVao = 0;
    GLuint _billboardInstanceVbo = 0;
    size_t _billboardCapacity = 0;
    StreamBuffer _stripBuffer;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> _meshes;
    std::unordered_map<std::string, std::unique_ptr<Texture>> _textures;
    std::vector<Instance> _instances;
    std::vector<size_t> _order;
    std::vector<size_t> _scratchOrder;
    std::vector<float> _distances;
    std::vector<int> _variants;
    struct BatchSpan {
        size_t start;
        size_t end;
        float size;
    };
    std::vector<BatchSpan> _batches;
    std::vector<float> _scratch;
    Stats _stats;
};

} // namespace engine::gl
