#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/Component.h"

namespace qm {

// Animation parameters of an object, by name: the game sets them ("OpenDoor", "WalkSpeed",
// "Dizzy"), the procedural drivers on the object read them. Unknown names read false / 0.
class Animator : public Component {
public:
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

private:
    // A handful of parameters per object: a flat list beats a hash map.
    std::vector<std::pair<std::string, bool>> bools;
    std::vector<std::pair<std::string, float>> floats;
};

}  // namespace qm
