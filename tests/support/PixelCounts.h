#pragma once

#include "engine/render/PngFile.h"

namespace qm::test {

// How many pixels of the rectangle [x0, x1) x [y0, y1) lie within `tolerance` of a colour on
// every channel.
int CountNear(const PngFile& img, int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance);

// How many pixels of the rectangle differ between two pictures of the same size by more than 40
// on some channel.
int Differences(const PngFile& a, const PngFile& b, int x0, int y0, int x1, int y1);

}  // namespace qm::test
