#include "tests/engine/render/GlRenderFixture.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

// The interface drawn over the 3D view: a 640x360 canvas on the 640x360 window (one canvas unit
// a pixel), over a camera that clears to dark blue.
class GlInterface : public test::GlRendering {
protected:
    void SetUp() override {
        GlRendering::SetUp();
        world.runtime().AddSystem(std::make_unique<UISystem>());
        Camera* eye = AddCamera({0, 0, -5});
        eye->backgroundColor = {0.0f, 0.0f, 0.2f, 1.0f};
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->referenceResolution = {640, 360};
    }

    // A box whose top-left corner is at (x, y) window pixels (y down), w x h pixels.
    GameObject* Box(const std::string& name, float x, float y, float w, float h) {
        GameObject* o = GameObject::Create(name, &canvas->gameObject().transform());
        UIRect* r = o->AddComponent<UIRect>();
        r->anchorMin = r->anchorMax = {0.0f, 0.0f};
        r->pivot = {0.0f, 1.0f};
        r->anchoredPosition = {x, 360.0f - y};
        r->sizeDelta = {w, h};
        return o;
    }
    Image* AddImage(const std::string& name, glm::vec4 box, glm::vec4 colour) {
        Image* image = Box(name, box.x, box.y, box.z, box.w)->AddComponent<Image>();
        image->color = colour;
        return image;
    }
    static glm::ivec3 Pixel(const PngFile& image, int x, int y) {
        const uint8_t* p = image.At(x, y);
        return {p[0], p[1], p[2]};
    }

    Canvas* canvas = nullptr;
};

TEST_F(GlInterface, ImagesBlendOverTheViewAndFillFromTheLeft) {
    AddImage("Panel", {20, 20, 100, 50}, {1.0f, 1.0f, 1.0f, 0.5f});
    AddImage("Bar", {200, 20, 200, 40}, {0.0f, 1.0f, 0.0f, 1.0f})->SetFillAmount(0.25f);
    PngFile frame = Shoot();
    ExpectColour(Pixel(frame, 70, 45), glm::mix(glm::vec3(0, 0, 0.2f), glm::vec3(1), 0.5f),
                 "half-clear panel");
    ExpectColour(Pixel(frame, 220, 40), {0, 1, 0}, "filled part of the bar");
    ExpectColour(Pixel(frame, 300, 40), {0, 0, 0.2f}, "empty part of the bar");
    EXPECT_EQ(renderer->stats().uiQuads, 2);
}

// Pictures keep their top at the top: a camera's target (stored bottom-up) and a CPU image
// (rows top-down) alike.
TEST_F(GlInterface, PicturesShowUprightWhateverTheirStorage) {
    // The minimap camera looks down with +Z at the top of its picture: red there, green below.
    Camera* minimap = AddCamera({0, 50, 0}, {90, 0, 0});
    minimap->orthographic = true;
    minimap->orthographicSize = 4.0f;
    minimap->backgroundColor = {0, 0, 0, 1};
    minimap->targetTexture = std::make_shared<RenderTexture>(64, 64);
    AddShape(PrimitiveShape::Box, {0, 0, 2}, {8, 1, 4}, {1, 0, 0}, 1.0f);
    AddShape(PrimitiveShape::Box, {0, 0, -2}, {8, 1, 4}, {0, 1, 0}, 1.0f);
    AddImage("Minimap", {400, 100, 128, 128}, glm::vec4(1))->renderTexture = minimap->targetTexture;

    std::vector<uint8_t> rows(16 * 16 * 4);
    for (size_t i = 0; i < rows.size(); i += 4) {
        bool top = i < rows.size() / 2;
        rows[i] = top ? 255 : 0;
        rows[i + 2] = top ? 0 : 255;
        rows[i + 3] = 255;
    }
    auto picture = std::make_shared<Texture>(16, 16, TextureFormat::Rgba8, rows);
    AddImage("Picture", {100, 100, 64, 64}, glm::vec4(1))->texture = picture;

    PngFile frame = Shoot();
    ExpectColour(Pixel(frame, 464, 130), {1, 0, 0}, "top of the minimap");
    ExpectColour(Pixel(frame, 464, 200), {0, 1, 0}, "bottom of the minimap");
    ExpectColour(Pixel(frame, 132, 110), {1, 0, 0}, "top of the picture");
    ExpectColour(Pixel(frame, 132, 155), {0, 0, 1}, "bottom of the picture");
}

// A camera's picture shows at once the first time, and afterwards one frame after it is drawn,
// so that showing it never waits for the drawing still queued.
TEST_F(GlInterface, AMinimapShowsItsFirstPictureAtOnceAndLaterOnesAFrameOn) {
    Camera* minimap = AddCamera({0, 50, 0}, {90, 0, 0});
    minimap->orthographic = true;
    minimap->orthographicSize = 4.0f;
    minimap->backgroundColor = {0, 0, 0, 1};
    minimap->targetTexture = std::make_shared<RenderTexture>(64, 64);
    renderer->SetTextureCameraInterval(0.0f);
    MeshRenderer* ground = AddShape(PrimitiveShape::Box, {0, 0, 0}, {8, 1, 8}, {1, 0, 0}, 1.0f);
    AddImage("Minimap", {400, 100, 128, 128}, glm::vec4(1))->renderTexture = minimap->targetTexture;
    const auto centre = [&](const PngFile& f) { return Pixel(f, 464, 164); };

    ExpectColour(centre(Shoot()), {1, 0, 0}, "first picture");
    ground->color = {0, 0, 1, 1};
    ExpectColour(centre(Shoot()), {1, 0, 0}, "drawn blue this frame, shown next");
    ExpectColour(centre(Shoot()), {0, 0, 1}, "a frame on");
    ground->color = {0, 1, 0, 1};
    world.Frames(1);
    ExpectColour(centre(Shoot()), {0, 1, 0}, "and again");
}

// Two cameras sharing a render texture (each its half) always draw into the same picture.
TEST_F(GlInterface, CamerasSharingARenderTextureFillOnePicture) {
    auto map = std::make_shared<RenderTexture>(64, 64);
    for (float x : {0.0f, 0.5f}) {
        Camera* half = AddCamera({x < 0.5f ? -20.0f : 20.0f, 50, 0}, {90, 0, 0});
        half->orthographic = true;
        half->orthographicSize = 4.0f;
        half->backgroundColor = {0, 0, 0, 1};
        half->rect = {x, 0, 0.5f, 1};
        half->clearFlags = CameraClearFlags::SolidColor;
        half->targetTexture = map;
    }
    renderer->SetTextureCameraInterval(0.0f);
    AddShape(PrimitiveShape::Box, {-20, 0, 0}, {8, 1, 8}, {1, 0, 0}, 1.0f);
    MeshRenderer* right = AddShape(PrimitiveShape::Box, {20, 0, 0}, {8, 1, 8}, {0, 0, 1}, 1.0f);
    AddImage("Minimap", {400, 100, 128, 128}, glm::vec4(1))->renderTexture = map;
    for (int frame = 0; frame < 3; ++frame) {
        right->color = frame == 0 ? glm::vec4(0, 0, 1, 1) : glm::vec4(0, 0, 1 - 0.1f * frame, 1);
        PngFile f = Shoot();
        ExpectColour(Pixel(f, 432, 164), {1, 0, 0}, "left half");
        EXPECT_GT(Pixel(f, 496, 164).b, 200) << "right half, frame " << frame;
    }
}

TEST_F(GlInterface, TextsInLatinCyrillicAndGreekLeaveInk) {
    const std::vector<std::string> lines = {"Find the key", "Найди ключ", "Βρες το κλειδί"};
    for (size_t i = 0; i < lines.size(); ++i) {
        Text* t = Box("Label", 20, 100 + 50.0f * i, 400, 40)->AddComponent<Text>();
        t->text = lines[i];
        t->fontSize = 32;
        t->color = {1, 1, 0, 1};
    }
    PngFile frame = Shoot();
    for (size_t i = 0; i < lines.size(); ++i) {
        int inked = 0, bright = 0;
        for (int y = 100 + 50 * static_cast<int>(i); y < 140 + 50 * static_cast<int>(i); ++y)
            for (int x = 20; x < 420; ++x) {
                glm::ivec3 p = Pixel(frame, x, y);
                inked += p.r > 40;
                bright += p.r > 230 && p.g > 230 && p.b < 60;  // fully covered: the text's yellow
            }
        EXPECT_GT(bright, 100) << lines[i];
        EXPECT_LT(inked, 400 * 40 / 2) << lines[i];  // glyphs, not a filled box
    }
}

}  // namespace
}  // namespace qm
