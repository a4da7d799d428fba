/*
 * Keeps one focused element as a raw pointer into a candidate list that is replaced as a whole.
 * The pointer is looked up in the list, together with its lifetime, before it is called or handed
 * out, so a stale one counts as no focus. Tab order comes from list order, while directional moves
 * compare the centres of the rects.
 */
#include "engine/ui/UiNavigator.h"

namespace qm {

namespace {
bool Alive(const std::shared_ptr<Lifetime>& life) {
    return !life || life->alive;
}
glm::vec2 Centre(const UiBox& r) {
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}
}  // namespace

void UiNavigator::SetCandidates(std::vector<UiFocusCandidate> candidates) {
    list = std::move(candidates);
    // Matching is by target address, so the focus survives a new list in which the same element
    // has another index or rect.
    if (IndexOf(current) < 0) current = nullptr;
}

int UiNavigator::IndexOf(const UiPointerTarget* target) const {
    if (!target) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].target == target && Alive(list[i].life)) return static_cast<int>(i);
    return -1;
}

UiPointerTarget* UiNavigator::focused() const {
    return IndexOf(current) >= 0 ? current : nullptr;
}

const UiFocusCandidate* UiNavigator::focusedCandidate() const {
    int i = IndexOf(current);
    return i >= 0 ? &list[size_t(i)] : nullptr;
}

void UiNavigator::Focus(UiPointerTarget* target) {
    if (IndexOf(target) >= 0) current = target;
}

void UiNavigator::Next(bool backwards) {
    if (list.empty()) return;
    int n = static_cast<int>(list.size());
    int i = IndexOf(current);
    // Without a focus, start sits one step before the wanted end: forwards n - 1 steps to 0,
    // backwards 0 steps to n - 1.
    int start = i < 0 ? (backwards ? 0 : n - 1) : i;
    for (int step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, hence the second one: with n = 3,
        // -1 becomes -1 + 3 = 2.
        int k = ((start + (backwards ? -step : step)) % n + n) % n;
        if (Alive(list[size_t(k)].life)) {
            current = list[size_t(k)].target;
            return;
        }
    }
}

void UiNavigator::Move(glm::ivec2 direction) {
    int i = IndexOf(current);
    if (i < 0) {
        Next();
        return;
    }
    if (current->OnNavigate(direction)) return;
    // The candidate most in line with the direction and nearest, as score = along / distance².
    glm::vec2 dir(direction);
    glm::vec2 from = Centre(list[size_t(i)].rect);
    float best = 0.0f;
    int bestIndex = -1;
    for (size_t k = 0; k < list.size(); ++k) {
        if (int(k) == i || !Alive(list[k].life)) continue;
        glm::vec2 v = Centre(list[k].rect) - from;
        float along = glm::dot(v, dir);
        float dist2 = glm::dot(v, v);
        if (along <= 0.0f || dist2 <= 0.0f) continue;
        // Going right, offsets (100, 0) and (50, 50) both score 0.01; the strict comparison below
        // then keeps the one earlier in the list.
        float score = along / dist2;
        if (score > best) {
            best = score;
            bestIndex = int(k);
        }
    }
    if (bestIndex >= 0) current = list[size_t(bestIndex)].target;
}

void UiNavigator::Submit() {
    int i = IndexOf(current);
    if (i >= 0) current->OnSubmit();
}

}  // namespace qm
