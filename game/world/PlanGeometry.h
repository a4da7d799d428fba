#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/world/LevelPlan.h"

// Sizes of a house, in metres. Walls stand on the centre lines of their cells, so a room drawn
// n cells wide between two walls is (n + 1) * cell - wallThickness across inside.
struct HouseDims {
    float cell = 1.5f;
    float storeyHeight = 3.0f;   // floor top to floor top
    float slab = 0.2f;           // floor and ceiling thickness
    float wallThickness = 0.25f;
    float doorWidth = 1.3f;      // clear opening; frames fill the rest of the cell
    float doorHeight = 2.2f;     // must stay above the agents' height (1.8) with room to spare
    float windowSill = 0.9f;
    float windowTop = 2.1f;
    float maxRiser = 0.2f;       // the player's mover climbs 0.2 m risers
    float minTread = 0.25f;

    float wallTop() const { return storeyHeight - slab; }
};

enum class Surface : unsigned char { Wall, Trim, Floor, Yard, Ceiling, Step };

// One static box of the house, in world space.
struct PlanBox {
    Surface surface;
    int storey;
    glm::vec3 centre;
    glm::vec3 size;
};

// The static shell of a house: wall lines merged into as few boxes as the plan allows, floor
// and ceiling slabs merged into rectangles, and stairs as solid steps.
class PlanGeometry {
public:
    PlanGeometry(const LevelPlan& plan, const HouseDims& dims) : plan(plan), dims(dims) {}

    std::vector<PlanBox> Build() const;

    // Height of a storey's floor top.
    float StoreyBase(int storey) const;
    // World position of a cell's centre on its floor.
    glm::vec3 CellCentre(const CellPos& p) const;
    // World position of a point given in plan units (u east from the west edge, v south from
    // the north edge, metres) on a storey's floor.
    glm::vec3 PlanPoint(int storey, float u, float v) const;
    // Which way a door or window runs: true when its wall line goes east-west.
    bool RunsEastWest(const CellPos& p) const;

private:
    struct Span {
        float a, b;  // along the line
    };
    const LevelPlan& plan;
    HouseDims dims;

    void WallLines(int storey, bool eastWest, std::vector<PlanBox>& out) const;
    void Slabs(int storey, std::vector<PlanBox>& out) const;
    void Stairs(const LevelPlan::Flight& f, std::vector<PlanBox>& out) const;
    void Rectangles(int storey, const std::vector<bool>& mask, float y0, Surface s, std::vector<PlanBox>& out) const;
    void EmitLine(int storey, bool eastWest, int line, std::vector<Span>& spans, float y0, float y1, Surface s,
                  std::vector<PlanBox>& out) const;
};
