#pragma once

#include <memory>

#include "engine/object/Ref.h"

namespace qm {

// Base of everything a scene owns. Holds the lifetime flag that Ref<T> watches.
class Object {
public:
    Object() : life(std::make_shared<Lifetime>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life->alive = false; }

    const std::shared_ptr<Lifetime>& LifetimeToken() const { return life; }
    bool IsAlive() const { return life->alive; }
    // Marks the object dead at once; memory is released later by its owner.
    void MarkDead() { life->alive = false; }

private:
    std::shared_ptr<Lifetime> life;
};

}  // namespace qm
