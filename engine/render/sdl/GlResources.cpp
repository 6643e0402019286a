/*
 * Wraps OpenGL object names in owning types whose destructors delete them, so a context must be
 * current when an object that holds a name is destroyed. Zero means "nothing held" throughout: it
 * guards the deletes and tells the creating calls whether a name exists yet. Shader and link
 * failures come back as text through an error string, and a refused render target as a plain
 * false. Binding calls leave their object bound, apart from the target setup, which ends on the
 * default framebuffer.
 */
#include "engine/render/sdl/GlResources.h"

#include <fmt/format.h>

#include <vector>

namespace engine::gl {
namespace {

// Returns 0 on failure, with the shader object already deleted, so the caller has nothing to clean
// up.
GLuint Compile(GLenum stage, const char* source, const char* name, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so a driver that gives no log still yields a valid empty string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error =
        fmt::format("{} {} shader: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    glDeleteShader(shader);
    return 0;
}

} // namespace

Program::~Program() {
    if (_id)
        glDeleteProgram(_id);
}

// Builds the new program completely before touching the member, so a failed rebuild leaves the
// previous program and its cached locations usable.
bool Program::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                    std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (!vs)
        return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here; the driver frees it together with the program, on
    // the failure path too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = fmt::format("{} program link: {}", name, log.data());
        glDeleteProgram(program);
        return false;
    }
    if (_id)
        glDeleteProgram(_id);
    _id = program;
    // Locations belong to one linked program, so those of the replaced one must not survive.
    _uniforms.clear();
    return true;
}

// A name the program lacks is cached as -1 too, which glUniform calls silently ignore.
GLint Program::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end())
        return it->second;
    GLint location = glGetUniformLocation(_id, name);
    _uniforms.emplace(name, location);
    return location;
}

Texture::~Texture() {
    if (_id)
        glDeleteTextures(1, &_id);
}

// Calling it again reuses the same texture name with new storage, so an Id taken earlier stays
// valid. Null pixels reserve storage with undefined contents.
void Texture::Create(int width, int height, int channels, const uint8_t* pixels, bool repeat, bool mipmaps) {
    if (!_id)
        glGenTextures(1, &_id);
    _width = width;
    _height = height;
    glBindTexture(GL_TEXTURE_2D, _id);
    // Rows are tightly packed. With the default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes and the picture would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    const GLint internal = channels == 1 ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The default minifying filter expects mipmaps; without them the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::Update(int x, int y, int width, int height, int channels, const uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, channels == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels);
}

// The unit stays active afterwards, so a later Create or Update binds its texture there.
void Texture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, _id);
}

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (_fbo)
        glDeleteFramebuffers(1, &_fbo);
    if (_color)
        glDeleteTextures(1, &_color);
    if (_depth)
        glDeleteRenderbuffers(1, &_depth);
    // Zeroed names make a second call harmless, such as the destructor's after a failed Ensure.
    _fbo = _color = _depth = 0;
    _width = _height = 0;
}

// Reallocates on any change of size, smaller included, and the old picture is lost. Sizes below 1
// become 1 before the comparison, so repeated zero sizes still reuse the target.
bool RenderTarget::Ensure(int width, int height) {
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (_fbo && width == _width && height == _height)
        return true;
    Release();
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    _width = width;
    _height = height;
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _width, _height);
}

StreamBuffer::~StreamBuffer() {
    if (_vbo)
        glDeleteBuffers(1, &_vbo);
    if (_vao)
        glDeleteVertexArrays(1, &_vao);
}

void StreamBuffer::Create() {
    if (_vao)
        return;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
}

// Needs Create first. Capacity grows by half as much again and never shrinks: 1000 bytes reserve
// 1500, a following 1400 fits, and 1600 raises it to 2400.
void StreamBuffer::Upload(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    if (bytes > _capacity)
        _capacity = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

} // namespace engine::gl
