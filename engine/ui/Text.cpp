/*
 * Measures, lays out and draws a block of text with the default font, and reads its alignment name
 * from scene data. Draw scales the font size to pixels, takes glyph positions from LayOut and
 * moves them into the rect. LayOut keeps its last result, so unchanged text costs a comparison and
 * not a new layout. FitsBox measures on its own, in canvas units.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiTree.h"

namespace qm {

namespace {
// In the order of TextAnchor, since FieldCodec::Set casts the index of the matching name to the
// enum.
constexpr const char* kAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
// Room for rounding: a text measured exactly as wide as its box fits.
constexpr float kFitSlack = 0.01f;
}  // namespace

glm::vec2 Text::PreferredSize(float maxWidth) const {
    return Font::Default()->MeasureText(text, fontSize, wrap ? maxWidth : 0.0f);
}

bool Text::FitsBox() const {
    const Canvas* canvas = UiTree::CanvasOf(gameObject());
    glm::vec2 reference = canvas ? canvas->referenceResolution : UiTree::ScreenSize();
    // At the reference resolution with its canvas's own aspect the scale is 1, so canvas
    // units and pixels agree.
    UiBox box = UiTree::CanvasRect(gameObject(), reference);
    glm::vec2 need = PreferredSize(box.z);
    return need.x <= box.z + kFitSlack && need.y <= box.w + kFitSlack;
}

const std::vector<GlyphQuad>& Text::LayOut(float size, glm::vec2 box) const {
    // A new field that affects the glyphs must be compared here and stored below, or changing it
    // would keep the old layout on screen. The returned reference is to the cache itself, so a
    // later call with other inputs changes its contents.
    if (cache.size == size && cache.box == box && cache.alignment == alignment && cache.wrap == wrap &&
        cache.text == text)
        return cache.glyphs;
    cache.text = text;
    cache.size = size;
    cache.box = box;
    cache.alignment = alignment;
    cache.wrap = wrap;
    cache.glyphs.clear();

    const std::shared_ptr<Font> font = Font::Default();
    std::vector<std::string> lines = font->WrapLines(text, size, wrap ? box.x : 0.0f);
    float lineHeight = font->LineHeight(size);
    float block = lineHeight * float(lines.size());
    // The enum runs row by row, three to a row: MiddleRight is 5, so column 2 and row 1.
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    // A block taller than its box starts above it unless top-aligned: 120 in a box of 100 starts
    // at -10 when centred.
    float top = row == 0 ? 0.0f : row == 1 ? (box.y - block) * 0.5f : box.y - block;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = font->LineWidth(lines[i], size);
        float left = column == 0 ? 0.0f : column == 1 ? (box.x - width) * 0.5f : box.x - width;
        // LayoutLine is given the baseline, hence the ascent added to the top of the line.
        font->LayoutLine(lines[i], size, {left, top + float(i) * lineHeight + font->Ascent(size)},
                         cache.glyphs);
    }
    return cache.glyphs;
}

void Text::Draw(UiDrawList& out, const UiBox& rect, float scale) const {
    if (text.empty() || fontSize <= 0.0f) return;
    glm::vec4 tint = DrawColor();
    for (const GlyphQuad& g : LayOut(fontSize * scale, {rect.z, rect.w})) {
        UiQuad q;
        q.rect = {rect.x + g.rect.x, rect.y + g.rect.y, g.rect.z, g.rect.w};
        q.uv = g.uv;
        q.color = tint;
        q.texture = UiTexture::FontAtlas;
        out.quads.push_back(q);
    }
    out.font = Font::Default().get();
}

void Text::RegisterFields(ComponentRegistry::Builder<Text>& r) {
    RegisterGraphicFields(r);
    r.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap);
}

namespace detail {
void FieldCodec<TextAnchor>::Set(TextAnchor& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_string())
        for (size_t i = 0; i < std::size(kAnchorNames); ++i)
            if (j.get<std::string>() == kAnchorNames[i]) {
                v = static_cast<TextAnchor>(i);
                return;
            }
    // Reached for a value that is not a string or an unknown name; v keeps what it held.
    ctx.Fail("expected a text alignment such as \"UpperLeft\" or \"MiddleCenter\", got " + j.dump());
}
}  // namespace detail

QM_COMPONENT(Text, Text::RegisterFields(r))

}  // namespace qm
