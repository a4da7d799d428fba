#pragma once

#include <cstdint>

namespace qm {

// Where a banner sits on the screen.
enum class AdPosition : uint8_t { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace qm
