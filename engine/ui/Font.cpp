/*
 * Bakes a TrueType file into one glyph atlas and answers text questions from the tables built
 * beside it. The constructor reads the file, packs the ranges of kRanges at the bake size and
 * records the glyphs the font has; later calls only read the atlas. Measuring, wrapping and
 * drawing decode UTF-8 to code points and take their pen steps from Advance, so a line is drawn as
 * wide as it was measured. LineWidth and MeasureText build on WrapLines, while LayoutLine gives
 * '\n' no special treatment, so text must be split before it gets there.
 */
#include "engine/ui/Font.h"

#include "engine/scene/Assets.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

// Private copy of stb_truetype's code: static functions, so no other library's copy clashes.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace qm {

namespace {

// The code points every shipped language needs: Latin with its accents (Western Europe,
// Polish, Czech, Turkish, Romanian), Greek, Cyrillic, typographic punctuation and the
// replacement character.
struct CodeRange {
    char32_t first;
    char32_t last;
};
// Both ends are inclusive. The constructor pairs these entries by index with its packed vectors.
constexpr CodeRange kRanges[] = {
    {0x20, 0x7E},     {0xA0, 0x17F},    {0x218, 0x21B},   {0x370, 0x3FF},   {0x400, 0x4FF},
    {0x2010, 0x2027}, {0x2030, 0x203A}, {0x20AC, 0x20AC}, {0x2116, 0x2116}, {0xFFFD, 0xFFFD},
};

// Stands in for bad bytes in DecodeUtf8 and for missing glyphs in Find, so it has to stay in
// kRanges to be baked.
constexpr char32_t kReplacement = 0xFFFD;

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open font file " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Does not check cp itself; it relies on DecodeUtf8 having replaced surrogates and values above
// 0x10FFFF. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) AppendUtf8(out, cp);
    return out;
}

}  // namespace

// The atlas rectangle and the quad are stored apart because horizontal oversampling makes the
// first about twice as wide as the second.
struct Font::Glyph {
    float u0, v0, u1, v1;            // atlas pixels
    float xoff, yoff, xoff2, yoff2;  // quad relative to the pen at bake size
    float advance;                   // at bake size
    int index;                       // glyph index in the font, for kerning
};

struct Font::Impl {
    // info points into these bytes, so they must live as long as it does and must not be resized
    // after stbtt_InitFont.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    // Holds just the code points the font really has; HasGlyph and Find take a missing key to mean
    // a missing letter.
    std::unordered_map<char32_t, Glyph> glyphs;
    float emScale = 0.0f;  // font units -> pixels at size 1
    int ascent = 0, descent = 0, lineGap = 0;
    // Kerning of glyph pairs in font units, looked up once: stb_truetype walks the font's
    // tables on every query, which dominated laying out long texts.
    std::unordered_map<uint64_t, int> kerning;

    int Kern(int first, int second) {
        // The first index fills the high half, so the pairs (3, 7) and (7, 3) get different keys.
        // Pairs without kerning are cached too, as 0.
        uint64_t key = (uint64_t(uint32_t(first)) << 32) | uint32_t(second);
        auto it = kerning.find(key);
        if (it == kerning.end())
            it = kerning.emplace(key, stbtt_GetGlyphKernAdvance(&info, first, second)).first;
        return it->second;
    }
};

Font::Font(const std::string& ttfPath, float bakeSize) : impl(std::make_unique<Impl>()), baked(bakeSize) {
    impl->data = ReadFile(ttfPath);
    const unsigned char* bytes = impl->data.data();
    // The empty test comes first so that stb_truetype is not handed an empty buffer.
    if (impl->data.empty() || !stbtt_InitFont(&impl->info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)))
        throw std::runtime_error("not a TrueType font: " + ttfPath);
    impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);

    std::vector<stbtt_pack_range> ranges;
    std::vector<std::vector<stbtt_packedchar>> packed;
    // One slot per code point: 0x20 to 0x7E gives 95. All slots exist before the next loop stores
    // pointers to them, and packed must not change until packing is done.
    for (const CodeRange& r : kRanges) packed.emplace_back(r.last - r.first + 1);
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        stbtt_pack_range pr{};
        // The macro negates the size, which tells stb_truetype to scale by the em box. emScale
        // uses the same measure, so baked advances and kerning agree.
        pr.font_size = STBTT_POINT_SIZE(bakeSize);  // em-box size, as Font's sizes mean
        pr.first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
        pr.num_chars = static_cast<int>(packed[i].size());
        pr.chardata_for_range = packed[i].data();
        ranges.push_back(pr);
    }

    // Smallest atlas that holds everything; 2x horizontal oversampling keeps scaled text crisp.
    bool done = false;
    // Tries 512x256, 512x512, 1024x512 and so on up to 4096x4096, doubling the area each time.
    for (int w = 512; w <= 4096 && !done; w *= 2) {
        for (int h : {w / 2, w}) {
            // Resizes the buffer and wipes what a failed attempt has drawn.
            pixels.assign(static_cast<size_t>(w) * h, 0);
            stbtt_pack_context pc;
            // Stride 0 means rows without gaps; the padding of 2 keeps linear filtering from
            // picking up neighbouring glyphs.
            if (!stbtt_PackBegin(&pc, pixels.data(), w, h, 0, 2, nullptr)) continue;
            // Has to follow stbtt_PackBegin, which resets oversampling to 1x1, and precede the
            // packing.
            stbtt_PackSetOversampling(&pc, 2, 1);
            int ok = stbtt_PackFontRanges(&pc, bytes, 0, ranges.data(), static_cast<int>(ranges.size()));
            stbtt_PackEnd(&pc);
            if (ok) {
                width = w;
                height = h;
                done = true;
                break;
            }
        }
    }
    if (!done) throw std::runtime_error("font atlas too small for " + ttfPath);

    for (size_t i = 0; i < std::size(kRanges); ++i) {
        for (size_t k = 0; k < packed[i].size(); ++k) {
            char32_t cp = kRanges[i].first + static_cast<char32_t>(k);
            int index = stbtt_FindGlyphIndex(&impl->info, static_cast<int>(cp));
            // Leaving the letter out lets Find fall back to U+FFFD instead of the font's own
            // missing-glyph shape.
            if (index == 0) continue;  // the font has no such letter
            const stbtt_packedchar& pc = packed[i][k];
            impl->glyphs[cp] = Glyph{float(pc.x0), float(pc.y0), float(pc.x1), float(pc.y1), pc.xoff,
                                     pc.yoff,      pc.xoff2,     pc.yoff2,     pc.xadvance,  index};
        }
    }
    ++version;
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Default() {
    // If loading throws, the static stays uninitialised and the next call tries again. A candidate
    // that exists but fails to load throws at once; the next path is not tried.
    static std::shared_ptr<Font> font = [] {
        const std::string candidates[] = {
            Assets::Root() + "/fonts/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        };
        for (const std::string& path : candidates)
            if (std::filesystem::exists(path)) return std::make_shared<Font>(path);
        throw std::runtime_error("DejaVu Sans not found (install fonts-dejavu-core)");
    }();
    return font;
}

std::u32string Font::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow: 0xE2 gives 2. A continuation byte
        // in lead position gives -1.
        int extra = c < 0x80             ? 0
                    : (c & 0xE0) == 0xC0 ? 1
                    : (c & 0xF0) == 0xE0 ? 2
                    : (c & 0xF8) == 0xF0 ? 3
                                         : -1;
        // The last byte needed sits at i + extra, so that index must lie inside the text.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {  // stray or cut-off sequence
            out += kReplacement;
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes.
        // For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest value that needs each length. C0 80 decodes to 0, below 0x80, and is
        // rejected as overlong.
        static constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
        if (bad || cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += kReplacement;
            // Skipping the whole claimed length would swallow good text: E2 41 42 decodes to
            // U+FFFD, A, B.
            ++i;  // resynchronise on the next byte
            continue;
        }
        out += cp;
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

bool Font::HasGlyph(char32_t codePoint) const {
    return impl->glyphs.count(codePoint) != 0;
}

float Font::LineHeight(float size) const {
    // Descent is normally negative, so subtracting it adds to the height. With ascent 1900,
    // descent -500, no gap and 2048 units per em, size 16 gives 18.75.
    return float(impl->ascent - impl->descent + impl->lineGap) * impl->emScale * size;
}

float Font::Ascent(float size) const {
    return float(impl->ascent) * impl->emScale * size;
}

// Returns null when the font lacks U+FFFD as well, so callers must check. The pointer stays valid
// because glyphs is filled only in the constructor.
const Font::Glyph* Font::Find(char32_t cp) const {
    auto it = impl->glyphs.find(cp);
    if (it == impl->glyphs.end()) it = impl->glyphs.find(kReplacement);
    return it == impl->glyphs.end() ? nullptr : &it->second;
}

// A next of 0 means the line ends here and no kerning applies. The baked advance scales by size /
// baked, but kerning is in font units and scales by emScale * size.
float Font::Advance(char32_t cp, char32_t next, float size) const {
    const Glyph* g = Find(cp);
    if (!g) return 0.0f;
    float k = size / baked;
    float adv = g->advance * k;
    if (next) {
        const Glyph* n = Find(next);
        if (n) adv += float(impl->Kern(g->index, n->index)) * impl->emScale * size;
    }
    return adv;
}

namespace {
template <class AdvanceFn>
float WidthOf(std::u32string_view line, AdvanceFn advance) {
    float w = 0.0f;
    for (size_t i = 0; i < line.size(); ++i) w += advance(line[i], i + 1 < line.size() ? line[i + 1] : 0);
    return w;
}
}  // namespace

float Font::LineWidth(std::string_view text, float size) const {
    float widest = 0.0f;
    auto adv = [&](char32_t c, char32_t n) { return Advance(c, n, size); };
    // A maxWidth of 0 turns wrapping off, leaving just the breaks at '\n'.
    for (const std::string& line : WrapLines(text, size, 0.0f))
        widest = std::max(widest, WidthOf(DecodeUtf8(line), adv));
    return widest;
}

// Fills each line greedily, measuring the whole candidate so that kerning counts. With letters 10
// wide, spaces 5 and no kerning, "aa bb cc" in a width of 50 gives "aa bb" (45) and "cc". Wrapping
// drops leading, trailing and repeated spaces; without a maxWidth they are kept. Empty text gives
// one empty line.
std::vector<std::string> Font::WrapLines(std::string_view text, float size, float maxWidth) const {
    auto adv = [&](char32_t c, char32_t n) { return Advance(c, n, size); };
    auto width = [&](std::u32string_view s) { return WidthOf(s, adv); };
    std::vector<std::string> lines;
    std::u32string all = DecodeUtf8(text);
    std::u32string_view rest(all);
    while (true) {
        size_t nl = rest.find(U'\n');
        std::u32string_view para = rest.substr(0, nl);
        if (maxWidth <= 0.0f) {
            lines.push_back(EncodeUtf8(para));
        } else {
            std::u32string line;
            size_t pos = 0;
            bool any = false;
            while (pos <= para.size()) {
                size_t sp = para.find(U' ', pos);
                std::u32string_view word =
                    para.substr(pos, sp == std::u32string_view::npos ? para.npos : sp - pos);
                // Stepping past size() ends the loop; pos equal to size() after a trailing space
                // still gets one harmless pass with an empty word.
                pos = sp == std::u32string_view::npos ? para.size() + 1 : sp + 1;
                if (word.empty()) continue;
                std::u32string candidate =
                    line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
                if (width(candidate) <= maxWidth) {
                    line = std::move(candidate);
                    continue;
                }
                if (!line.empty()) {
                    lines.push_back(EncodeUtf8(line));
                    any = true;
                    line.clear();
                }
                // A word wider than the box is broken between letters (at least one per line).
                std::u32string piece;
                for (char32_t cp : word) {
                    // Without the test for an empty piece, a box narrower than the first letter
                    // would get an empty line in front of it. A word that fits a fresh line passes
                    // through this loop unbroken.
                    if (!piece.empty() && width(piece + cp) > maxWidth) {
                        lines.push_back(EncodeUtf8(piece));
                        any = true;
                        piece.clear();
                    }
                    piece += cp;
                }
                // The remainder stays open, so the next word can still join it.
                line = std::move(piece);
            }
            // A blank paragraph keeps one empty line, so doubled line breaks take up height.
            if (!line.empty() || !any) lines.push_back(EncodeUtf8(line));
        }
        if (nl == std::u32string_view::npos) break;
        // After a final '\n' rest is empty and gets one more pass: "a\n" gives "a" and an empty
        // line.
        rest = rest.substr(nl + 1);
    }
    return lines;
}

glm::vec2 Font::MeasureText(std::string_view text, float size, float maxWidth) const {
    auto adv = [&](char32_t c, char32_t n) { return Advance(c, n, size); };
    std::vector<std::string> lines = WrapLines(text, size, maxWidth);
    float widest = 0.0f;
    for (const std::string& line : lines) widest = std::max(widest, WidthOf(DecodeUtf8(line), adv));
    // Empty text measures 0 wide and one line high.
    return {widest, float(lines.size()) * LineHeight(size)};
}

// Appends to out without clearing it, so several lines can share one list.
void Font::LayoutLine(std::string_view line, float size, glm::vec2 origin,
                      std::vector<GlyphQuad>& out) const {
    std::u32string cps = DecodeUtf8(line);
    float k = size / baked;
    float pen = origin.x;
    for (size_t i = 0; i < cps.size(); ++i) {
        const Glyph* g = Find(cps[i]);
        if (!g) continue;
        // A glyph with an empty atlas rectangle adds no quad but still moves the pen below.
        if (g->u1 > g->u0 && g->v1 > g->v0) {
            GlyphQuad q;
            // The offsets are relative to the baseline with y down, so yoff is negative for parts
            // above it. At size 24 from a bake of 48, a pen at 100 and an xoff of 4 put the left
            // edge at 102.
            q.rect = {pen + g->xoff * k, origin.y + g->yoff * k, (g->xoff2 - g->xoff) * k,
                      (g->yoff2 - g->yoff) * k};
            q.uv = {g->u0 / float(width), g->v0 / float(height), g->u1 / float(width), g->v1 / float(height)};
            out.push_back(q);
        }
        pen += Advance(cps[i], i + 1 < cps.size() ? cps[i + 1] : 0, size);
    }
}

}  // namespace qm
