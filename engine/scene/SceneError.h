#pragma once

#include <stdexcept>
#include <string>

namespace qm {

// A bad scene, prefab or build file: one message naming the file, the object and the field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace qm
