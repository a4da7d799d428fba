#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiGraphic.h"

namespace qm {

class Texture;
class RenderTexture;

// Which part of an image its fill amount shows.
enum class ImageFillMethod : uint8_t {
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
};

// A rectangle of colour, or of a texture tinted by the colour: icons, panels, progress bars,
// the minimap's camera picture. Scene fields: color, raycastTarget, fillAmount, fillMethod
// ("Horizontal"/"Vertical"), texture (an image asset), renderTexture (a camera's target).
class Image : public UiGraphic {
public:
    // How much of the image shows, 0..1: stored clamped, so a bar never shows more than full.
    float fillAmount() const;
    void SetFillAmount(float amount);
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;

    std::shared_ptr<Texture> texture;
    std::shared_ptr<RenderTexture> renderTexture;
    // A texture given by id from code (takes precedence over the two above when not 0).
    void SetTextureId(uint32_t id) { externalId = id; }
    // The renderer texture drawn, 0 for plain colour.
    uint32_t textureId() const;

    void Awake() override;
    void Draw(UiDrawList& out, const UiBox& rect, float scale) const override;

    static void RegisterFields(ComponentRegistry::Builder<Image>& r);

private:
    float fill = 1.0f;
    uint32_t externalId = 0;
};

namespace detail {
template <>
struct FieldCodec<ImageFillMethod> {
    static std::string Kind() { return "fill method (Horizontal, Vertical)"; }
    static void Set(ImageFillMethod& v, const nlohmann::json& j, FieldContext& ctx);
    static void Copy(const ImageFillMethod& s, ImageFillMethod& d, const FieldContext&) { d = s; }
};
}  // namespace detail

}  // namespace qm
