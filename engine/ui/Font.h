#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

// A font face by name, read from the system's font packages (DejaVu for text, Font Awesome for
// icons). Layout measures text with it headless; the renderer rasterises the same file. When a file is
// missing the face falls back to fixed proportions, so layout still works, only less exactly.
class Font {
public:
    static constexpr const char* kDefault = "DejaVuSans";

    // The face of that name, loaded on first use; the default face for an unknown name.
    static const Font& Get(const std::string& name);
    // Adds or moves a face to a file (before its first use).
    static void Register(const std::string& name, const std::string& file);
    static std::optional<std::string> FilePath(const std::string& name);

    explicit Font(std::string name, std::string file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& File() const { return _file; }
    // True when the font file was read; false when the face uses fallback proportions.
    bool Loaded() const { return _loaded; }

    // Horizontal advance of one character at `pixelSize` (the font size in pixels).
    float Advance(char32_t codepoint, float pixelSize) const;
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;
    // Distance between two baselines at line spacing 1.
    float LineHeight(float pixelSize) const;
    bool HasGlyph(char32_t codepoint) const;

private:
    struct Face;
    std::string _name;
    std::string _file;
    std::unique_ptr<Face> _face;
    bool _loaded = false;
};

// UTF-8 to codepoints; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::u32string& text);

} // namespace engine::ui
