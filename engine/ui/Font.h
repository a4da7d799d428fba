#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace qm {

// One glyph placed on screen: where to draw it and which part of the atlas to sample.
struct GlyphQuad {
    glm::vec4 rect{0.0f};  // x, y, width, height in pixels, y down
    glm::vec4 uv{0.0f};    // u0, v0, u1, v1 in the atlas, (0,0) top-left
};

// A TrueType font baked once into an 8-bit alpha atlas on the CPU (stb_truetype), covering
// Basic Latin, Latin-1, Latin Extended-A (Polish, Turkish, Czech...), Greek and Cyrillic plus
// common punctuation, so every language the game ships draws from one texture. Text is UTF-8;
// a code point the font lacks draws as U+FFFD.
//
// Sizes are pixel heights (the em box, as the font's designers scale it). The atlas is baked
// at bakeSize and scaled for other sizes; the renderer filters it linearly.
// Not thread-safe; main thread only, like the rest of the interface.
class Font {
public:
    // Throws std::runtime_error when the file cannot be read or is not a font, or the atlas
    // cannot hold the glyphs.
    explicit Font(const std::string& ttfPath, float bakeSize = 48.0f);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans: assets/fonts/DejaVuSans.ttf when present, else the system's copy. Loaded
    // once and shared.
    static std::shared_ptr<Font> Default();
    // Code points of a UTF-8 text; bad bytes decode as U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);

    bool HasGlyph(char32_t codePoint) const;
    float bakeSize() const { return baked; }
    // Distance from one baseline to the next, and from the top of a line to its baseline.
    float LineHeight(float size) const;
    float Ascent(float size) const;

    // Width of one line (a '\n' in the text is treated as a line break, the widest line counts).
    float LineWidth(std::string_view text, float size) const;
    // Lines of the text broken at '\n' and, when maxWidth > 0, wrapped at spaces so that each
    // fits maxWidth; a single word wider than maxWidth is broken between letters.
    std::vector<std::string> WrapLines(std::string_view text, float size, float maxWidth) const;
    // Size of the text's box: widest line x (line count x LineHeight). maxWidth as WrapLines.
    glm::vec2 MeasureText(std::string_view text, float size, float maxWidth = 0.0f) const;
    // Glyph quads of one line whose baseline starts at origin (pixels). Spaces add no quad.
    void LayoutLine(std::string_view line, float size, glm::vec2 origin, std::vector<GlyphQuad>& out) const;

    // The atlas: atlasWidth x atlasHeight bytes of alpha, rows top to bottom. The version
    // changes whenever the pixels change, so the renderer knows when to upload again.
    const std::vector<uint8_t>& atlasPixels() const { return pixels; }
    int atlasWidth() const { return width; }
    int atlasHeight() const { return height; }
    uint32_t atlasVersion() const { return version; }

private:
    struct Impl;
    struct Glyph;
    const Glyph* Find(char32_t cp) const;
    float Advance(char32_t cp, char32_t next, float size) const;

    std::unique_ptr<Impl> impl;
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    uint32_t version = 0;
    float baked = 48.0f;
};

}  // namespace qm
