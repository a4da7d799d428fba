#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiGraphic.h"

namespace qm {

// Where a text's block of lines sits in its rect.
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label in DejaVu Sans (Latin, Greek, Cyrillic). Scene fields: text (UTF-8), fontSize
// (canvas units: the size at the reference resolution), color, alignment ("UpperLeft" ...
// "LowerRight"), wrap (break lines at spaces to fit the rect's width), raycastTarget (off by
// default: a label does not catch pointers, the control under it does). Text that does not fit
// overflows the rect; FitsBox tells when it would.
class Text : public UiGraphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 24.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;

    // Does the whole text, at its size and wrapped as it is drawn, fit inside its rect as laid
    // out at its canvas's reference resolution?
    bool FitsBox() const;
    // Width and height the text needs in canvas units, wrapped to maxWidth when > 0.
    glm::vec2 PreferredSize(float maxWidth = 0.0f) const;

    void Draw(UiDrawList& out, const UiBox& rect, float scale) const override;

    static void RegisterFields(ComponentRegistry::Builder<Text>& r);

private:
    // The last layout, reused while the text, its size and its box stay the same (labels are
    // redrawn every frame but rarely change).
    struct Layout {
        std::string text;
        float size = -1.0f;
        glm::vec2 box{-1.0f};
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        std::vector<GlyphQuad> glyphs;  // relative to the box's top-left corner
    };
    const std::vector<GlyphQuad>& LayOut(float size, glm::vec2 box) const;
    mutable Layout cache;
};

namespace detail {
template <>
struct FieldCodec<TextAnchor> {
    static std::string Kind() { return "text alignment (UpperLeft ... LowerRight)"; }
    static void Set(TextAnchor& v, const nlohmann::json& j, FieldContext& ctx);
    static void Copy(const TextAnchor& s, TextAnchor& d, const FieldContext&) { d = s; }
};
}  // namespace detail

}  // namespace qm
