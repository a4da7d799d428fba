/*
 * Checks that sliders and fill images keep their numbers inside their limits whichever way a
 * number arrives: by a setter, a changed limit, a pointer drag or scene JSON. The tests share a
 * fixture with a headless 1280x720 interface, a slider at a known window position and a record of
 * the changes it announced. The last tests follow the clamped number into geometry, where the draw
 * list and the fill and handle rects have to agree with it.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Runtime.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestScene.h"

namespace qm {
namespace {

class ValueClampTest : public ::testing::Test {
protected:
    // The order of these members matters: the canvas needs the scene, the box needs the canvas and
    // the slider needs the box.
    test::UiTestScene scene;
    Canvas* canvas = scene.MakeCanvas();
    // A 400 x 40 slider from x = 100 to 500 (window pixels), y 300..340.
    GameObject* sliderObject = scene.MakeBox("slider", canvas->gameObject(), {300, 400}, {400, 40});
    Slider* slider = sliderObject->AddComponent<Slider>();
    std::vector<float> changes;
    void SetUp() override {
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
};

TEST_F(ValueClampTest, SliderValueStaysInRange) {
    slider->SetMaxValue(40.0f);  // the look sensitivity slider
    // NaN compares false with both limits, so a plain pair of comparisons would let it through; it
    // has to come out as the lower limit.
    struct Case {
        float set, expected;
    } cases[] = {{20, 20},          {41, 40},     {-3, 0},
                 {40, 40},          {0.5f, 0.5f}, {std::numeric_limits<float>::infinity(), 40},
                 {std::nanf(""), 0}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
    }
}

TEST_F(ValueClampTest, ChangingTheLimitsClampsTheValueAgain) {
    slider->SetMaxValue(40.0f);
    slider->SetValue(30.0f);
    changes.clear();
    slider->SetMaxValue(1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    slider->SetMinValue(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    slider->SetMinValue(2.0f);  // the range now lies above the value
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    // The minimum of 0.5 moves nothing and adds no entry. With the minimum at 2 and the maximum
    // still at 1, the lower limit wins.
    EXPECT_EQ(changes, (std::vector<float>{1.0f, 2.0f}));  // announced only when it moved

    slider->SetMinValue(0.0f);
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->SetMaxValue(2.6f);
    slider->SetValue(2.9f);  // rounds to 3, which the range does not allow
    // Leaves open whether the slider settles on 2 or on 2.6.
    EXPECT_LE(slider->value(), 2.6f);
}

TEST_F(ValueClampTest, DraggingSetsTheValueFromThePointer) {
    slider->SetMaxValue(2.3f);  // the throw power bar
    struct Case {
        float x, expected;
    } cases[] = {{100, 0}, {300, 1.15f}, {500, 2.3f}, {900, 2.3f}, {20, 0}};
    // x = 200 lies 100 pixels into a bar of 400, a quarter of the way, and 2.3 x 0.25 = 0.575.
    scene.ui->HandlePointer({0, PointerPhase::Down, {200, 320}, {}});
    EXPECT_NEAR(slider->value(), 0.575f, 1e-4f);
    for (const Case& c : cases) {
        scene.ui->HandlePointer({0, PointerPhase::Move, {c.x, 600}, {}});  // a drag may leave the bar
        EXPECT_NEAR(slider->value(), c.expected, 1e-4f) << c.x;
    }
    scene.ui->HandlePointer({0, PointerPhase::Up, {20, 600}, {}});
    slider->SetInteractable(false);
    // The drag left the value at 0, so a tap that got through at the middle would show up as 1.15.
    scene.Tap({300, 320});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(ValueClampTest, ImageFillAmountStaysInZeroToOne) {
    Image* bar = sliderObject->AddComponent<Image>();
    struct Case {
        float set, expected;
    } cases[] = {{0.5f, 0.5f}, {1.2f, 1.0f}, {-0.1f, 0.0f}, {1.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        bar->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.expected) << c.set;
    }
    // The loading bar adds a random step each time and reads the amount back.
    bar->SetFillAmount(0.9f);
    // 0.9 + 0.22 = 1.12, which has to read back as exactly full.
    bar->SetFillAmount(bar->fillAmount() + 0.22f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(ValueClampTest, SceneValuesOutOfRangeAreClampedWhenLoaded) {
    auto objects = SceneLoader::BuildSceneJson(nlohmann::json::parse(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Bar", "components": [{"type": "Image", "fillAmount": 1.5, "fillMethod": "Vertical"}]},
            {"name": "Volume", "components": [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 3}]}]}]})"),
                                               "bars.json");
    Runtime::Get().ActivateObjects(objects);
    EXPECT_FLOAT_EQ(GameObject::Find("Bar")->GetComponent<Image>()->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(GameObject::Find("Volume")->GetComponent<Slider>()->value(), 1.0f);
}

// What is drawn follows the clamped amount: a horizontal bar is cut from the right.
TEST_F(ValueClampTest, DrawnFillFollowsTheAmount) {
    Image* bar = sliderObject->AddComponent<Image>();
    slider->SetEnabled(false);  // draw the image alone
    // A quarter of 400 is 100 pixels with the left edge fixed. Half of the 40-pixel height leaves
    // y = 320 to 340, so a vertical bar is cut from the top.
    struct Case {
        ImageFillMethod method;
        float amount;
        UiBox rect;
    } cases[] = {
        {ImageFillMethod::Horizontal, 0.25f, {100, 300, 100, 40}},
        {ImageFillMethod::Horizontal, 7.0f, {100, 300, 400, 40}},
        {ImageFillMethod::Vertical, 0.5f, {100, 320, 400, 20}},
    };
    for (const Case& c : cases) {
        bar->fillMethod = c.method;
        bar->SetFillAmount(c.amount);
        const UiDrawList& list = scene.ui->BuildDrawList(1280, 720);
        ASSERT_EQ(list.quads.size(), 1u);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(list.quads[0].rect[i], c.rect[i], 1e-3f) << c.amount;
    }
    // An empty bar yields no quad at all, not one of zero width.
    bar->SetFillAmount(0.0f);
    EXPECT_TRUE(scene.ui->BuildDrawList(1280, 720).quads.empty());
}

// A scene-built slider: its fill and handle children follow the clamped value.
TEST_F(ValueClampTest, FillAndHandleFollowTheValue) {
    slider->fillRect = scene.MakeBox("fill", *sliderObject, {0, 0}, {0, 0})->GetComponent<UIRect>();
    slider->handleRect = scene.MakeBox("handle", *sliderObject, {0, 0}, {20, 0})->GetComponent<UIRect>();
    slider->SetMaxValue(4.0f);
    slider->SetValue(1.0f);
    // No frame runs between SetValue and these reads, so the rects have to be up to date already.
    // A value of 1 out of 4 puts the fill's edge and the handle's centre at 100 + 100 = 200.
    UiBox fill = slider->fillRect->WindowRect();
    UiBox handle = slider->handleRect->WindowRect();
    EXPECT_NEAR(fill.x, 100.0f, 1e-3f);
    EXPECT_NEAR(fill.z, 100.0f, 1e-3f);  // a quarter of the 400-pixel bar
    EXPECT_NEAR(handle.x + handle.z * 0.5f, 200.0f, 1e-3f);
    slider->SetValue(9.0f);
    EXPECT_NEAR(slider->fillRect->WindowRect().z, 400.0f, 1e-3f);
    EXPECT_TRUE(scene.ui->BuildDrawList(1280, 720).quads.empty());  // no images: nothing self-drawn
}

}  // namespace
}  // namespace qm
