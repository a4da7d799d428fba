#include <gtest/gtest.h>

#include <memory>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdsSystem.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

namespace qm::test {
namespace {

// The ads service in a running headless world with the interface: a full-screen button lies
// under every creative, so a pointer that reaches the game clicks it.
class AdsSystemTest : public ::testing::Test {
protected:
    AdsSystemTest() {
        AdSimulationOptions o;
        o.latencyJitter = 0.0f;
        o.fillRate = 1.0f;
        ads = &scene.world.runtime().AddSystem(std::make_unique<AdsSystem>(o, 3, false));
        Canvas* canvas = scene.MakeCanvas();
        GameObject* box = scene.MakeBox("under", canvas->gameObject(), {640, 360}, {1280, 720});
        box->AddComponent<Image>();
        box->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });
    }
    void Frames(int n) { scene.world.Frames(n); }
    glm::vec2 Centre(glm::vec4 r) const { return {r.x + r.z * 0.5f, r.y + r.w * 0.5f}; }

    UiTestScene scene;
    AdsSystem* ads = nullptr;
    int gameClicks = 0;
    const AdRequest request = AdRequest::Builder().Build();
};

TEST_F(AdsSystemTest, AnOpenInterstitialTakesEveryPointerAndClosesOnItsButton) {
    InterstitialAd ad("unit");
    int closed = 0;
    ad.OnAdClosed += [&](const void*, const AdEventArgs&) { ++closed; };
    ad.LoadAd(request);
    Frames(70);
    ad.Show();
    Frames(1);
    const glm::vec4 close = ads->CloseButtonRect();
    ASSERT_GT(close.z, 0.0f);
    EXPECT_GT(close.x, 1280.0f * 0.8f);  // top right
    EXPECT_LT(close.y, 720.0f * 0.2f);

    scene.Tap({640, 360});  // on the ad, not its button
    Frames(1);
    EXPECT_NE(ads->network().fullScreen(), nullptr);
    EXPECT_EQ(gameClicks, 0);

    // A press that starts on the button but is released off it does not close.
    scene.ui->HandlePointer({0, PointerPhase::Down, Centre(close), {}});
    scene.ui->HandlePointer({0, PointerPhase::Up, {640, 360}, {}});
    EXPECT_NE(ads->network().fullScreen(), nullptr);

    scene.Tap(Centre(close));
    EXPECT_EQ(ads->network().fullScreen(), nullptr);
    EXPECT_EQ(gameClicks, 0);
    EXPECT_EQ(closed, 0);  // the event comes next frame
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads->CloseButtonRect().z, 0.0f);

    scene.Tap({640, 360});
    EXPECT_EQ(gameClicks, 1);  // with the ad gone the game has the pointer again
}

TEST_F(AdsSystemTest, ABannerTakesOnlyPressesOnItself) {
    BannerView banner("unit", AdSize::Banner, AdPosition::BottomLeft);
    banner.LoadAd(request);
    Frames(70);
    ASSERT_TRUE(banner.isVisible());
    scene.Tap({100, 700});  // inside the 320x50 strip at the bottom left
    EXPECT_EQ(gameClicks, 0);
    scene.Tap({400, 700});
    scene.Tap({100, 600});
    EXPECT_EQ(gameClicks, 2);
    banner.Hide();
    scene.Tap({100, 700});
    EXPECT_EQ(gameClicks, 3);
}

TEST_F(AdsSystemTest, CreativesAreDrawnAboveTheInterface) {
    BannerView banner("unit", AdSize::Banner, AdPosition::BottomLeft);
    banner.LoadAd(request);
    const size_t before = scene.ui->BuildDrawList(1280, 720).quads.size();
    Frames(70);
    const UiDrawList& list = scene.ui->BuildDrawList(1280, 720);
    ASSERT_GT(list.quads.size(), before);
    bool strip = false;
    for (size_t i = before; i < list.quads.size(); ++i)
        strip |= list.quads[i].rect == glm::vec4(0.0f, 670.0f, 320.0f, 50.0f);
    EXPECT_TRUE(strip);

    InterstitialAd ad("unit");
    ad.LoadAd(request);
    Frames(70);
    ad.Show();
    const UiDrawList& open = scene.ui->BuildDrawList(1280, 720);
    bool cover = false;
    for (const UiQuad& q : open.quads)
        cover |= q.rect == glm::vec4(0.0f, 0.0f, 1280.0f, 720.0f) && q.color.a > 0.9f;
    EXPECT_TRUE(cover);
}

}  // namespace
}  // namespace qm::test
