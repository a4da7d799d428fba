#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiTree.h"

namespace qm {

namespace {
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

void Text::Draw(UiDrawList& out, const UiBox& rect, float scale) const {
    if (text.empty() || fontSize <= 0.0f) return;
    const std::shared_ptr<Font> font = Font::Default();
    float size = fontSize * scale;
    std::vector<std::string> lines = font->WrapLines(text, size, wrap ? rect.z : 0.0f);
    float lineHeight = font->LineHeight(size);
    float block = lineHeight * float(lines.size());
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    float top = rect.y + (row == 0 ? 0.0f : row == 1 ? (rect.w - block) * 0.5f : rect.w - block);

    glm::vec4 tint = DrawColor();
    std::vector<GlyphQuad> glyphs;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = font->LineWidth(lines[i], size);
        float left = rect.x + (column == 0 ? 0.0f : column == 1 ? (rect.z - width) * 0.5f : rect.z - width);
        glyphs.clear();
        font->LayoutLine(lines[i], size, {left, top + float(i) * lineHeight + font->Ascent(size)}, glyphs);
        for (const GlyphQuad& g : glyphs) {
            UiQuad q;
            q.rect = g.rect;
            q.uv = g.uv;
            q.color = tint;
            q.texture = UiTexture::FontAtlas;
            out.quads.push_back(q);
        }
    }
    out.font = font.get();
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
    ctx.Fail("expected a text alignment such as \"UpperLeft\" or \"MiddleCenter\", got " + j.dump());
}
}  // namespace detail

QM_COMPONENT(Text, Text::RegisterFields(r))

}  // namespace qm
