#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace qm {
namespace {

class TextTest : public ::testing::Test {
protected:
    test::UiTestScene scene;
    Canvas* canvas = scene.MakeCanvas();
    // A 300 x 100 label box centred at (640, 360).
    GameObject* box = scene.MakeBox("label", canvas->gameObject(), {640, 360}, {300, 100});
    Text* label = box->AddComponent<Text>();

    // Bounds of every glyph drawn: min x, min y, max x, max y.
    glm::vec4 InkBounds() {
        const UiDrawList& list = scene.ui->BuildDrawList(Screen::width(), Screen::height());
        glm::vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
        for (const UiQuad& q : list.quads) {
            EXPECT_EQ(q.texture, UiTexture::FontAtlas);
            b = {std::min(b.x, q.rect.x), std::min(b.y, q.rect.y), std::max(b.z, q.rect.x + q.rect.z),
                 std::max(b.w, q.rect.y + q.rect.w)};
        }
        return b;
    }
};

TEST_F(TextTest, FitsBoxChecksTheWrappedTextAtTheReferenceSize) {
    struct Case {
        const char* text;
        float size;
        bool wrap;
        bool fits;
    } cases[] = {
        {"Play", 24, true, true},
        {"Играть", 40, true, true},
        {"Find the key and open the lock", 24, true, true},                              // two lines
        {"Find the key and open the lock", 24, false, false},                            // one line, too wide
        {"Find the key, open the lock, bring the loot home and hide", 30, true, false},  // too many lines
        {"Συνέχεια του παιχνιδιού", 48, true, false},
        {"", 24, true, true},
    };
    for (const Case& c : cases) {
        label->text = c.text;
        label->fontSize = c.size;
        label->wrap = c.wrap;
        EXPECT_EQ(label->FitsBox(), c.fits) << c.text << " @" << c.size;
    }
}

// FitsBox judges the layout the scene was made for, not the window it happens to run in.
TEST_F(TextTest, FitsBoxIgnoresTheCurrentScreen) {
    label->text = "Find the key and open the lock";
    label->fontSize = 24;
    bool atReference = label->FitsBox();
    Screen::SetSize(720, 1280);
    EXPECT_EQ(label->FitsBox(), atReference);
    Screen::SetSize(640, 360);
    EXPECT_EQ(label->FitsBox(), atReference);
}

TEST_F(TextTest, WrappedLinesStayInsideTheBoxAndFollowTheAlignment) {
    label->text = "Find the key and open the lock";
    label->fontSize = 24;
    // Box in window pixels: x 490..790, y 310..410.
    glm::vec4 ink = InkBounds();
    EXPECT_GE(ink.x, 490.0f);
    EXPECT_LE(ink.z, 790.0f);
    EXPECT_LT(ink.y, 320.0f);  // upper left: starts at the top

    label->alignment = TextAnchor::MiddleCenter;
    ink = InkBounds();
    EXPECT_NEAR((ink.x + ink.z) * 0.5f, 640.0f, 4.0f);
    EXPECT_NEAR((ink.y + ink.w) * 0.5f, 360.0f, 8.0f);

    label->alignment = TextAnchor::LowerRight;
    ink = InkBounds();
    EXPECT_NEAR(ink.z, 790.0f, 4.0f);
    EXPECT_GT(ink.w, 395.0f);
    EXPECT_LE(ink.w, 412.0f);
}

// Labels change at run time (the food counter, the language): what is drawn follows at once.
TEST_F(TextTest, DrawingFollowsEditsOfTheLabel) {
    auto glyphCount = [&] { return scene.ui->BuildDrawList(1280, 720).quads.size(); };
    label->text = "Options";
    EXPECT_EQ(glyphCount(), 7u);
    label->text = "Опции";
    EXPECT_EQ(glyphCount(), 5u);
    label->text = "Find the key and open the lock";
    label->wrap = false;
    EXPECT_GT(InkBounds().z, 790.0f);  // one line, past the box's right edge
    label->wrap = true;
    EXPECT_LE(InkBounds().z, 790.0f);
}

TEST_F(TextTest, TextScalesWithTheCanvas) {
    label->text = "Options";
    label->fontSize = 30;
    glm::vec4 small = InkBounds();
    Screen::SetSize(2560, 1440);  // scale 2
    glm::vec4 large = InkBounds();
    EXPECT_NEAR(large.z - large.x, 2.0f * (small.z - small.x), 2.0f);
    EXPECT_NEAR(large.w - large.y, 2.0f * (small.w - small.y), 2.0f);
}

}  // namespace
}  // namespace qm
