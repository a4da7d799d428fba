/*
 * Turns the ad network's present state into quads and feeds pointer events back to it. Draw reads
 * the network afresh on each call and keeps nothing, while HandlePointer remembers one press from
 * Down to Up. Both take their rectangles from BannerRect and CloseButtonRect, so what is drawn and
 * what can be hit stay together as long as they get the same window size. A completed press on the
 * close button goes to the network's PressClose, and the network decides what closing means.
 */
#include "engine/ads/AdCreativeView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiDrawList.h"

namespace qm {

namespace {

using Kind = AdNetwork::FullScreenAd::Kind;

const glm::vec4 kInk{0.93f, 0.90f, 0.84f, 1.0f};
const glm::vec4 kBlood{0.55f, 0.06f, 0.07f, 1.0f};
const glm::vec4 kNight{0.05f, 0.04f, 0.06f, 1.0f};

// A 1080 pixel window gives 1.5. The floor of 0.5 takes over below 360 pixels, so ads stop
// shrinking there.
float Scale(int windowHeight) {
    return std::max(0.5f, static_cast<float>(windowHeight) / 720.0f);
}

// Rectangles here are x, y, width, height, so z is the width and w the height. The right and
// bottom edges are outside, which means a zero-size rectangle contains no point; HandlePointer
// counts on that when no close button is shown.
bool Inside(const glm::vec4& r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w;
}

void Rect(UiDrawList& list, glm::vec4 rect, glm::vec4 color) {
    UiQuad q;
    q.rect = rect;
    q.color = color;
    list.quads.push_back(q);
}

// One line of text whose box starts at topLeft; centred on topLeft.x when centred is set.
void DrawText(UiDrawList& list, const std::string& text, float size, glm::vec2 topLeft, glm::vec4 color,
              bool centred = false) {
    // Without a default font the text is left out, but the rectangles around it are still drawn.
    // The list gets a plain pointer, so the font has to outlive this local shared_ptr for as long
    // as the list is used.
    const std::shared_ptr<Font> font = Font::Default();
    if (!font) return;
    list.font = font.get();
    if (centred) topLeft.x -= font->LineWidth(text, size) * 0.5f;
    std::vector<GlyphQuad> glyphs;
    // The layout starts from the baseline, so the ascent is added to the top of the box.
    font->LayoutLine(text, size, {topLeft.x, topLeft.y + font->Ascent(size)}, glyphs);
    for (const GlyphQuad& g : glyphs) {
        UiQuad q;
        q.rect = g.rect;
        q.uv = g.uv;
        q.color = color;
        q.texture = UiTexture::FontAtlas;
        list.quads.push_back(q);
    }
}

// The border is a larger rectangle laid under the button, 2 * s wider on each side, so the order
// of the two matters. The border lies outside r and does not take presses.
void DrawButton(UiDrawList& list, glm::vec4 r, const std::string& label, float s) {
    Rect(list, {r.x - 2 * s, r.y - 2 * s, r.z + 4 * s, r.w + 4 * s}, kInk);
    Rect(list, r, kNight);
    DrawText(list, label, r.w * 0.55f, {r.x + r.z * 0.5f, r.y + r.w * 0.18f}, kInk, true);
}

void AdBadge(UiDrawList& list, glm::vec2 topRight, float s) {
    Rect(list, {topRight.x - 26 * s, topRight.y, 26 * s, 14 * s}, {0.95f, 0.75f, 0.2f, 1.0f});
    DrawText(list, "Ad", 11 * s, {topRight.x - 13 * s, topRight.y + 0.5f * s}, kNight, true);
}

}  // namespace

// With y pointing down, the bottom positions subtract the banner's height. A 320x50 banner at the
// bottom of a 1920x1080 window scales by 1.5 to 480x75 and lands at x 720, y 1005.
glm::vec4 AdCreativeView::BannerRect(const AdNetwork::BannerSlot& slot, int w, int h) {
    const float s = Scale(h);
    const float bw = slot.size.width * s, bh = slot.size.height * s;
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    switch (slot.position) {
        case AdPosition::Top:
            return {(W - bw) * 0.5f, 0, bw, bh};
        case AdPosition::Bottom:
            return {(W - bw) * 0.5f, H - bh, bw, bh};
        case AdPosition::TopLeft:
            return {0, 0, bw, bh};
        case AdPosition::TopRight:
            return {W - bw, 0, bw, bh};
        case AdPosition::BottomLeft:
            return {0, H - bh, bw, bh};
        case AdPosition::BottomRight:
            return {W - bw, H - bh, bw, bh};
        case AdPosition::Center:
            return {(W - bw) * 0.5f, (H - bh) * 0.5f, bw, bh};
    }
    return {0, 0, bw, bh};
}

// In a 1280x720 window the skip button is {1140, 656, 120, 44} and the close button {1216, 20, 44,
// 44}. Draw tells them apart by shape alone, so skip must stay wider than it is high and close
// must stay square.
glm::vec4 AdCreativeView::CloseButtonRect(int w, int h) const {
    const AdNetwork::FullScreenAd* ad = net.fullScreen();
    if (!ad || !net.closeButtonShown()) return glm::vec4(0.0f);
    const float s = Scale(h), size = 44 * s, margin = 20 * s;
    // A video still running offers its skip button at the bottom right; any other ad closes at the top right.
    if (ad->kind == Kind::Video && net.videoSecondsLeft() > 0.0f)
        return {w - margin - 120 * s, h - margin - size, 120 * s, size};
    return {w - margin - size, margin, size, size};
}

bool AdCreativeView::OnBanner(glm::vec2 p, int w, int h) const {
    for (const auto& slot : net.VisibleBanners())
        if (Inside(BannerRect(slot, w, h), p)) return true;
    return false;
}

// Quads are appended from back to front: banners, then the full-screen ad's backdrop and content,
// and its button last. The list's window size must be set before the call.
void AdCreativeView::Draw(UiDrawList& list) const {
    const int w = list.windowWidth, h = list.windowHeight;
    const float s = Scale(h);
    for (const auto& slot : net.VisibleBanners()) {
        const glm::vec4 r = BannerRect(slot, w, h);
        Rect(list, r, kNight);
        Rect(list, {r.x, r.y, 6 * s, r.w}, kBlood);
        DrawText(list, "QUILLMOOR", 20 * s, {r.x + 16 * s, r.y + 5 * s}, kInk);
        DrawText(list, "Can you escape all fifteen houses?", 12 * s, {r.x + 16 * s, r.y + 30 * s},
                 {0.75f, 0.70f, 0.65f, 1.0f});
        AdBadge(list, {r.x + r.z, r.y}, s);
    }
    const AdNetwork::FullScreenAd* ad = net.fullScreen();
    if (!ad) return;
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    if (ad->kind == Kind::Interstitial) {
        Rect(list, {0, 0, W, H}, {0.0f, 0.0f, 0.0f, 0.92f});
        const glm::vec4 card{W * 0.2f, H * 0.18f, W * 0.6f, H * 0.64f};
        Rect(list, card, kNight);
        Rect(list, {card.x, card.y, card.z, 8 * s}, kBlood);
        DrawText(list, "QUILLMOOR", 64 * s, {W * 0.5f, card.y + card.w * 0.22f}, kInk, true);
        DrawText(list, "Fifteen houses. One way out.", 26 * s, {W * 0.5f, card.y + card.w * 0.52f},
                 {0.8f, 0.74f, 0.68f, 1.0f}, true);
        DrawText(list, "Play tonight - if you dare", 20 * s, {W * 0.5f, card.y + card.w * 0.72f}, kBlood,
                 true);
        AdBadge(list, {card.x + card.z - 8 * s, card.y + 16 * s}, s);
    } else {
        Rect(list, {0, 0, W, H}, {0.0f, 0.0f, 0.0f, 1.0f});
        // The "video": a corridor of flickering candles.
        const float t = static_cast<float>(net.options().videoSeconds - net.videoSecondsLeft());
        for (int i = 0; i < 9; ++i) {
            // The value swings between 0.10 and 1.0, and the 1.7 step per candle keeps them out of
            // phase. It drives both height and colour; the foot stays at 0.7 of the window height,
            // so the flames grow upwards.
            const float flicker = 0.55f + 0.45f * std::sin(t * 3.1f + static_cast<float>(i) * 1.7f);
            const float bh = H * 0.35f * flicker, bx = W * (0.1f + 0.09f * static_cast<float>(i));
            Rect(list, {bx, H * 0.7f - bh, W * 0.04f, bh},
                 {0.35f + 0.4f * flicker, 0.18f * flicker, 0.05f, 1.0f});
        }
        DrawText(list, "QUILLMOOR", 56 * s, {W * 0.5f, H * 0.78f}, kInk, true);
        // Rounding up keeps the last part of a second on screen as 1: with 0.2 s left it still
        // counts down, and the closing message appears only at 0.
        const int left = static_cast<int>(std::ceil(net.videoSecondsLeft()));
        const bool rewarded = ad->placement == AdNetwork::rewardedPlacement;
        const std::string countdown =
            left > 0 ? (rewarded ? "Reward in " : "Video ends in ") + std::to_string(left) + " s"
                     : (rewarded ? "Reward earned" : "Thanks for watching");
        DrawText(list, countdown, 22 * s, {24 * s, 20 * s}, kInk);
    }
    const glm::vec4 close = CloseButtonRect(w, h);
    if (close.z > 0.0f) DrawButton(list, close, close.z > close.w ? "Skip >" : "X", s);
}

bool AdCreativeView::HandlePointer(const PointerEvent& e, int w, int h) {
    const bool fullScreen = net.fullScreen() != nullptr;
    if (e.phase == PointerPhase::Down) {
        if (pressId != -2) return true;  // a second finger while an ad holds a press
        const bool onClose = fullScreen && Inside(CloseButtonRect(w, h), e.position);
        const bool onBanner = !fullScreen && OnBanner(e.position, w, h);
        // Only a press that misses the banners, with no full-screen ad open, goes on to the game.
        if (!fullScreen && !onBanner) return false;
        // An open full-screen ad claims a press anywhere, even off its button, so the release that
        // follows belongs to the ad too.
        pressId = e.id;
        pressOnClose = onClose;
        pressOnBanner = onBanner;
        return true;
    }
    // Pointers other than the held one are swallowed under a full-screen ad and otherwise left to
    // the game.
    if (e.id != pressId) return fullScreen;
    if (e.phase == PointerPhase::Up) {
        pressId = -2;
        // The button is looked up again because it can move during the press. If a video ends
        // between Down and Up, skip at the bottom right gives way to close at the top right, and a
        // release at the old place does nothing.
        if (pressOnClose && fullScreen && Inside(CloseButtonRect(w, h), e.position)) net.PressClose();
        if (pressOnBanner && OnBanner(e.position, w, h) && Log::tracing()) Log::Trace("ads: banner click");
    }
    return true;
}

}  // namespace qm
