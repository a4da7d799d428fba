#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/anim/AnimDriver.h"

namespace qm {

void AnimSystem::AdvanceFrame(float dt) {
    // Index loop: a driver's object may be deactivated by what it animates.
    for (size_t i = 0; i < drivers.size(); ++i) drivers[i]->Advance(dt);
}

void AnimSystem::Add(AnimDriver& driver) {
    if (std::find(drivers.begin(), drivers.end(), &driver) == drivers.end()) drivers.push_back(&driver);
}

void AnimSystem::Remove(AnimDriver& driver) {
    drivers.erase(std::remove(drivers.begin(), drivers.end(), &driver), drivers.end());
}

}  // namespace qm
