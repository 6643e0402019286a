#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine::gl {

// A linked vertex + fragment program with its uniform locations looked up once.
class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links; on failure returns false with the driver's log in `error`, prefixed by `name`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(_id); }
    GLint Uniform(const char* name);
    GLuint Id() const { return _id; }

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

// A 2D texture owned by value.
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // channels: 1 (red only) or 4 (RGBA). `repeat` tiles it (the sea), otherwise edges clamp.
    void Create(int width, int height, int channels, const uint8_t* pixels, bool repeat, bool mipmaps);
    void Update(int x, int y, int width, int height, int channels, const uint8_t* pixels);
    void Bind(int unit) const;
    GLuint Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    GLuint _id = 0;
    int _width = 0;
    int _height = 0;
};

// An offscreen colour + depth target for the scene, resized on demand.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Returns false when the driver refuses the format (then nothing is bound).
    bool Ensure(int width, int height);
    void Bind() const;
    GLuint ColorTexture() const { return _color; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Release();
    GLuint _fbo = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    int _width = 0;
    int _height = 0;
};

// A vertex array with one streaming buffer, refilled every frame (UI, strips, particles).
class StreamBuffer {
public:
    StreamBuffer() = default;
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    void Create();
    // Orphans the old storage so the driver need not wait for the previous frame's draws.
    void Upload(const void* data, size_t bytes);
    GLuint Vao() const { return _vao; }
    GLuint Vbo() const { return _vbo; }

private:
    GLuint _vao = 0;
    GLuint _vbo = 0;
    size_t _capacity = 0;
};

} // namespace engine::gl
