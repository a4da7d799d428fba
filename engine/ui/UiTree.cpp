/*
 * Lays out the interface by turning the object hierarchy into rectangles. Each rect is derived
 * from its parent's in canvas units, and only the finished rect is converted to window pixels, so
 * the canvas scale is not compounded from level to level. Collect works top-down over the root
 * canvases, while CanvasRect climbs from one object to its canvas and replays the same steps
 * downwards. Nothing is cached: each call reads the hierarchy as it stands.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace qm {

namespace {

// An object without a UIRect passes its parent's box on unchanged, so it can group others without
// shifting them.
UiBox ChildOf(const GameObject& obj, const UiBox& parent) {
    const UIRect* r = obj.GetComponent<UIRect>();
    if (!r) return parent;
    return UiLayout::ChildRect(parent, r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition,
                               r->sizeDelta);
}

// base holds what a whole canvas shares; each object copies it and fills in its own object and
// rect. Children receive rect, not node.rect, which is already in window pixels. An inactive or
// dead child takes its whole subtree out of the list.
void Walk(GameObject& obj, const UiBox& parentRect, const UiNode& base, float screenHeight,
          std::vector<UiNode>& out) {
    UiBox rect = ChildOf(obj, parentRect);
    UiNode node = base;
    node.object = &obj;
    node.rect = UiLayout::ToWindow(rect, base.scale, screenHeight);
    out.push_back(node);
    for (Transform* child : obj.transform().Children())
        if (child->gameObject().activeInHierarchy() && child->gameObject().IsAlive())
            Walk(child->gameObject(), rect, base, screenHeight, out);
}

}  // namespace

glm::vec2 UiTree::ScreenSize() {
    return {float(Screen::width()), float(Screen::height())};
}

Canvas* UiTree::CanvasOf(const GameObject& obj) {
    Canvas* outer = nullptr;
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) outer = c;
    return outer;
}

std::vector<Canvas*> UiTree::Canvases() {
    std::vector<Canvas*> out;
    if (!Runtime::Exists()) return out;
    for (GameObject* obj : Runtime::Get().Objects()) {
        if (!obj->IsAlive() || !obj->activeInHierarchy()) continue;
        Canvas* c = obj->GetComponent<Canvas>();
        // Nested canvases fail the CanvasOf test, since their objects are already reached through
        // the outer one. CanvasOf ignores enabled(), so a disabled outer canvas also keeps those
        // inside it off the list.
        if (c && c->enabled() && CanvasOf(*obj) == c) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

std::vector<UiNode> UiTree::Collect(glm::vec2 screen) {
    std::vector<UiNode> out;
    std::vector<Canvas*> canvases = Canvases();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        UiNode base;
        base.canvas = c;
        base.canvasIndex = static_cast<int>(i);
        base.scale = c->ScaleFor(screen);
        // At scale 2, a 1920x1080 screen is 960x540 canvas units.
        glm::vec2 size = screen / base.scale;
        // The canvas object itself covers the screen, whatever rect it carries.
        UiBox full(0.0f, 0.0f, size.x, size.y);
        UiNode root = base;
        root.object = &c->gameObject();
        root.rect = UiLayout::ToWindow(full, base.scale, screen.y);
        out.push_back(root);
        for (Transform* child : c->transform().Children())
            if (child->gameObject().activeInHierarchy() && child->gameObject().IsAlive())
                Walk(child->gameObject(), full, base, screen.y, out);
    }
    return out;
}

UiBox UiTree::CanvasRect(const GameObject& obj, glm::vec2 screen, float* scale) {
    Canvas* canvas = CanvasOf(obj);
    float s = canvas ? canvas->ScaleFor(screen) : 1.0f;
    if (scale) *scale = s;
    std::vector<const GameObject*> chain;
    const GameObject* top = canvas ? &canvas->gameObject() : nullptr;
    // The chain stops short of the canvas object, so the canvas's own UIRect is ignored here as in
    // Collect. Asked about the canvas itself, the chain is empty and the full screen comes back.
    for (const Transform* t = &obj.transform(); t && &t->gameObject() != top; t = t->parent())
        chain.push_back(&t->gameObject());
    glm::vec2 size = screen / s;
    UiBox rect(0.0f, 0.0f, size.x, size.y);
    // Outside a canvas the chain runs to the root, whose parent is the screen.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = ChildOf(**it, rect);
    return rect;
}

UiBox UiTree::WindowRect(const GameObject& obj, glm::vec2 screen) {
    float s = 1.0f;
    UiBox r = CanvasRect(obj, screen, &s);
    return UiLayout::ToWindow(r, s, screen.y);
}

}  // namespace qm
