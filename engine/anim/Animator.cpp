/*
 * Keeps named bools and floats in separate lists, so one name can hold a value of each kind.
 * Setters overwrite a matching entry or append a new one. Getters search without adding anything,
 * so reading an unset name leaves the lists unchanged.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"

namespace qm {

namespace {
// The returned pointer aims into the vector's storage, so it must be used before the next
// emplace_back, which may move the entries. Null means the name is absent.
template <class V>
V* Find(std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
    return it == list.end() ? nullptr : &it->second;
}
template <class V>
const V* Find(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
    return it == list.end() ? nullptr : &it->second;
}
}  // namespace

void Animator::SetBool(std::string_view name, bool value) {
    if (bool* v = Find(bools, name))
        *v = value;
    else
        bools.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    const bool* v = Find(bools, name);
    return v && *v;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (float* v = Find(floats, name))
        *v = value;
    else
        floats.emplace_back(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
    const float* v = Find(floats, name);
    return v ? *v : 0.0f;
}

}  // namespace qm

using qm::Animator;
QM_COMPONENT(Animator);
