/*
 * Draws an image as a single quad cut down to its fill amount. Draw shortens the rectangle and its
 * texture coordinates together, so a partly filled picture is cropped, not squeezed. The fill is
 * clamped when set, on Awake and again when read, because registration exposes the raw field.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace qm {

namespace {
// NaN would pass every comparison; an unreadable amount shows nothing.
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

float Image::fillAmount() const {
    return Clamp01(fill);
}

void Image::SetFillAmount(float amount) {
    fill = Clamp01(amount);
}

// The scene writes the raw field; keep the stored value in range from the start.
void Image::Awake() {
    fill = Clamp01(fill);
}

uint32_t Image::textureId() const {
    if (externalId) return externalId;
    if (texture) return texture->textureId();
    if (renderTexture) return renderTexture->textureId();
    return 0;
}

void Image::Draw(UiDrawList& out, const UiBox& rect, float) const {
    float f = fillAmount();
    // An empty image adds no quad at all.
    if (f <= 0.0f) return;
    UiQuad q;
    q.color = DrawColor();
    q.rect = rect;
    q.uv = {0.0f, 0.0f, 1.0f, 1.0f};
    if (fillMethod == ImageFillMethod::Horizontal) {
        q.rect.z = rect.z * f;
        q.uv.z = f;
    } else {
        // With y 100, height 40 and f 0.25 the quad is 10 high at y 130 and samples v from 0.75 to
        // 1, the bottom quarter of the picture.
        q.rect.w = rect.w * f;
        q.rect.y = rect.y + rect.w - q.rect.w;  // grows up from the bottom edge
        q.uv.y = 1.0f - f;
    }
    // With id 0 the quad keeps UiQuad's default texture setting and shows plain colour.
    if (uint32_t id = textureId()) {
        q.texture = UiTexture::External;
        q.textureId = id;
    }
    out.quads.push_back(q);
}

void Image::RegisterFields(ComponentRegistry::Builder<Image>& r) {
    RegisterGraphicFields(r);
    r.Field("fillAmount", &Image::fill)
        .Field("fillMethod", &Image::fillMethod)
        .Field("texture", &Image::texture)
        .Field("renderTexture", &Image::renderTexture);
}

namespace detail {
void FieldCodec<ImageFillMethod>::Set(ImageFillMethod& v, const nlohmann::json& j, FieldContext& ctx) {
    std::string name = j.is_string() ? j.get<std::string>() : "";
    if (name == "Horizontal")
        v = ImageFillMethod::Horizontal;
    else if (name == "Vertical")
        v = ImageFillMethod::Vertical;
    else
        ctx.Fail("expected a fill method \"Horizontal\" or \"Vertical\", got " + j.dump());
}
}  // namespace detail

QM_COMPONENT(Image, Image::RegisterFields(r))

}  // namespace qm
