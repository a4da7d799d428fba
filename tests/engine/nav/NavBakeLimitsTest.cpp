// Geometry a bake cannot take is refused with a reason before it reaches Recast, which trusts
// every coordinate and index (a 1e6 m floor asked for an 800 TB heightfield; 1e38 crashed it).

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/nav/NavMeshBuilder.h"

namespace qm {
namespace {

// A flat square floor of the given half size at height y, plus an optional extra vertex.
NavGeometry Floor(float half, float y = 0.0f) {
    NavGeometry g;
    g.vertices = {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
    g.indices = {0, 2, 1, 0, 3, 2};
    return g;
}

struct BadGeometry {
    const char* name;
    NavGeometry geometry;
    const char* reason;
};

TEST(NavBakeLimits, RefusesWhatRecastCannotTake) {
    NavGeometry farVertex = Floor(5.0f);
    farVertex.vertices[2].x = 1e38f;
    NavGeometry notANumber = Floor(5.0f);
    notANumber.vertices[1].z = std::numeric_limits<float>::quiet_NaN();
    NavGeometry badIndex = Floor(5.0f);
    badIndex.indices[4] = 99;
    NavGeometry tall = Floor(5.0f);
    tall.vertices.push_back({0.0f, 5000.0f, 0.0f});
    tall.indices.insert(tall.indices.end(), {0, 1, 4});
    const BadGeometry cases[] = {
        {"a floor a kilometre square", Floor(500.0f), "too large to bake"},
        {"a floor of a million metres", Floor(1e6f), "beyond"},
        {"one vertex at 1e38", farVertex, "beyond"},
        {"a vertex that is not a number", notANumber, "not a number"},
        {"an index past the vertices", badIndex, "does not exist"},
        {"a tower five kilometres high", tall, "too tall"},
    };
    for (const BadGeometry& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_TRUE(NavMeshBuilder::Bake(c.geometry, NavBakeSettings{}, &error).empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(NavBakeLimits, RefusesSettingsThatWouldDivideByZero) {
    NavBakeSettings s;
    s.cellSize = 0.0f;
    std::string error;
    EXPECT_TRUE(NavMeshBuilder::Bake(Floor(5.0f), s, &error).empty());
    EXPECT_NE(error.find("voxel"), std::string::npos) << error;
    // The same floor with the engine's settings bakes.
    EXPECT_FALSE(NavMeshBuilder::Bake(Floor(5.0f), NavBakeSettings{}, &error).empty()) << error;
}

}  // namespace
}  // namespace qm
