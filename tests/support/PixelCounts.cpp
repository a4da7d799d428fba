/*
 * Counts pixels by red, green and blue alone, over half-open rectangles, so an empty or inverted
 * one gives 0.
 */
#include "tests/support/PixelCounts.h"

#include <cstdlib>

namespace qm::test {

int CountNear(const PngFile& img, int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = img.At(x, y);
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                std::abs(p[2] - b) <= tolerance)
                ++n;
        }
    return n;
}

int Differences(const PngFile& a, const PngFile& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.At(x, y)[c] - b.At(x, y)[c]) > 40) {
                    // A gap of exactly 40 passes: 10 against 50 is no difference, 10 against 51
                    // is.
                    ++n;
                    // Stops at the first differing channel, so each pixel adds at most one.
                    break;
                }
    return n;
}

}  // namespace qm::test
