/*
 * Turns the character grid of a plan into axis-aligned boxes, all appended to one list by Build.
 * Each storey yields its east-west wall lines, its north-south ones and its slabs; the stair
 * flights follow at the end. WallLines collects spans per line and EmitLine merges them, while
 * Slabs marks cells and Rectangles covers them. Positions pass through PlanPoint and heights start
 * from StoreyBase, so both must keep the same axes and origin. The plan is held by reference and
 * must outlive this object.
 */
#include "game/world/PlanGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// In metres; absorbs the rounding in cell edges that are computed separately for neighbouring
// cells.
constexpr float touch = 1e-4f;  // spans closer than this are one span

// Walls, doors, windows and stairs stand on the slab too, so it runs on beneath them. Open is left
// out, which is what leaves the hole in the floor.
bool IsIndoorFloor(CellBase b) {
    return b == CellBase::Floor || b == CellBase::Wall || b == CellBase::Door || b == CellBase::Window ||
           b == CellBase::Stairs;
}

}  // namespace

// The index counts from the lowest plan, not from the ground: with lowestStorey -1 and 3 m
// storeys, index 0 lies at -3 m and index 1 at 0.
float PlanGeometry::StoreyBase(int storey) const { return (storey + plan.lowestStorey) * dims.storeyHeight; }

// Rows grow south but +z is north, so v is flipped: with 10 rows of 1.5 m, v = 0 gives z = 15 and
// v = 15 gives z = 0.
glm::vec3 PlanGeometry::PlanPoint(int storey, float u, float v) const {
    return {u, StoreyBase(storey), plan.rows * dims.cell - v};
}

glm::vec3 PlanGeometry::CellCentre(const CellPos& p) const {
    return PlanPoint(p.storey, (p.col + 0.5f) * dims.cell, (p.row + 0.5f) * dims.cell);
}

// Only the western neighbour decides. In column 0 it reads as Outside, so an opening there counts
// as north-south.
bool PlanGeometry::RunsEastWest(const CellPos& p) const {
    CellBase w = plan.At(p.storey, p.row, p.col - 1).base;
    return w == CellBase::Wall || w == CellBase::Window;
}

std::vector<PlanBox> PlanGeometry::Build() const {
    std::vector<PlanBox> out;
    for (int s = 0; s < plan.storeyCount(); ++s) {
        WallLines(s, true, out);
        WallLines(s, false, out);
        Slabs(s, out);
    }
    for (const LevelPlan::Flight& f : plan.flights()) Stairs(f, out);
    return out;
}

// One wall line (a row when eastWest, else a column): every solid cell adds the pieces it
// stands for, and overlapping or touching pieces of the same height merge into one box.
void PlanGeometry::WallLines(int storey, bool eastWest, std::vector<PlanBox>& out) const {
    const float cs = dims.cell, half = dims.wallThickness * 0.5f;
    // The jamb on each side of a door: (1.5 - 1.3) / 2 = 0.1 m with the default sizes.
    const float frame = (cs - dims.doorWidth) * 0.5f;
    const float y0 = StoreyBase(storey);
    const int lines = eastWest ? plan.rows : plan.cols;
    const int length = eastWest ? plan.cols : plan.rows;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> const PlanCell& {
            return eastWest ? plan.At(storey, line, i) : plan.At(storey, i, line);
        };
        // A nonzero across looks at the parallel line beside this one. Neighbours past the plan's
        // edge read as Outside, so the loop needs no bounds checks.
        auto solid = [&](int i, int across) {
            return eastWest ? plan.IsSolid(storey, line + across, i) : plan.IsSolid(storey, i, line + across);
        };
        std::vector<Span> full, lintel, sill, head;
        for (int i = 0; i < length; ++i) {
            const PlanCell& cell = at(i);
            const float lo = i * cs, hi = (i + 1) * cs, mid = (i + 0.5f) * cs;
            if (cell.base == CellBase::Wall) {
                // Each solid neighbour pulls a span from the cell's edge to half a thickness past
                // its centre. In cell 2 with only the next one solid, that is 3.625 to 4.5 m, or
                // to 4.6 m when a door follows, which forms the jamb. The overshoot past the
                // centre fills the corner where a row and a column meet.
                bool prev = solid(i - 1, 0), next = solid(i + 1, 0);
                if (prev) full.push_back({at(i - 1).base == CellBase::Door ? lo - frame : lo, mid + half});
                if (next) full.push_back({mid - half, at(i + 1).base == CellBase::Door ? hi + frame : hi});
                // A wall cell with no solid neighbour becomes a square pillar. Only the east-west
                // pass adds it, otherwise the column pass would add it twice.
                if (eastWest && !prev && !next && !solid(i, -1) && !solid(i, 1)) full.push_back({mid - half, mid + half});
                continue;
            }
            if (cell.base != CellBase::Door && cell.base != CellBase::Window) continue;
            CellPos pos = eastWest ? CellPos{storey, line, i} : CellPos{storey, i, line};
            // Both passes visit every opening; this leaves each to the one pass that matches its
            // direction.
            if (RunsEastWest(pos) != eastWest) continue;
            if (cell.base == CellBase::Window) {
                sill.push_back({lo, hi});
                head.push_back({lo, hi});
                continue;
            }
            lintel.push_back({lo, hi});
            // Wall cells extend their own spans into a door cell, but windows add nothing there,
            // so next to a window the door supplies its own jamb.
            if (at(i - 1).base == CellBase::Window) full.push_back({lo, lo + frame});
            if (at(i + 1).base == CellBase::Window) full.push_back({hi - frame, hi});
        }
        // Pieces are kept in four lists because only those with equal bottom and top may merge.
        // With the default sizes a door is closed from 2.2 to 2.8 m, and a window below 0.9 and
        // above 2.1 m.
        EmitLine(storey, eastWest, line, full, y0, y0 + dims.wallTop(), Surface::Wall, out);
        EmitLine(storey, eastWest, line, lintel, y0 + dims.doorHeight, y0 + dims.wallTop(), Surface::Trim, out);
        EmitLine(storey, eastWest, line, sill, y0, y0 + dims.windowSill, Surface::Trim, out);
        EmitLine(storey, eastWest, line, head, y0 + dims.windowTop, y0 + dims.wallTop(), Surface::Trim, out);
    }
}

void PlanGeometry::EmitLine(int storey, bool eastWest, int line, std::vector<Span>& spans, float y0, float y1,
                            Surface s, std::vector<PlanBox>& out) const {
    if (spans.empty()) return;
    // The merge compares each span only with the current one, so they must come in order of their
    // start. This reorders the caller's list.
    std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.a < y.a; });
    const float across = (line + 0.5f) * dims.cell;
    auto emit = [&](Span sp) {
        float along = (sp.a + sp.b) * 0.5f, len = sp.b - sp.a;
        glm::vec3 c = eastWest ? PlanPoint(storey, along, across) : PlanPoint(storey, across, along);
        c.y = (y0 + y1) * 0.5f;
        glm::vec3 size = eastWest ? glm::vec3(len, y1 - y0, dims.wallThickness) : glm::vec3(dims.wallThickness, y1 - y0, len);
        out.push_back({s, storey, c, size});
    };
    Span cur = spans.front();
    for (size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].a <= cur.b + touch) {
            // Spans 0 to 1.6 and 1.5 to 3 become 0 to 3; the maximum keeps a span lying inside the
            // current one from shortening it.
            cur.b = std::max(cur.b, spans[i].b);
        } else {
            emit(cur);
            cur = spans[i];
        }
    }
    emit(cur);
}

void PlanGeometry::Slabs(int storey, std::vector<PlanBox>& out) const {
    const size_t n = static_cast<size_t>(plan.rows) * plan.cols;
    std::vector<bool> indoor(n), yard(n), ceiling(n);
    // Tested first below, so the storey above is looked up only where there is one.
    const bool top = storey + 1 == plan.storeyCount();
    for (int r = 0; r < plan.rows; ++r)
        for (int c = 0; c < plan.cols; ++c) {
            CellBase b = plan.At(storey, r, c).base;
            size_t i = static_cast<size_t>(r) * plan.cols + c;
            indoor[i] = IsIndoorFloor(b);
            yard[i] = b == CellBase::Yard;
            // Under a storey that has nothing there, this storey needs its own roof.
            ceiling[i] = b != CellBase::Outside && b != CellBase::Yard &&
                         (top || plan.At(storey + 1, r, c).base == CellBase::Outside);
        }
    const float base = StoreyBase(storey);
    // Floors hang below the storey's base, so their tops lie exactly on it. A ceiling fills 2.8 to
    // 3.0 m, the same layer as the slab of the storey above, so it is made only where that storey
    // is Outside.
    Rectangles(storey, indoor, base - dims.slab, Surface::Floor, out);
    Rectangles(storey, yard, base - dims.slab, Surface::Yard, out);
    Rectangles(storey, ceiling, base + dims.wallTop(), Surface::Ceiling, out);
}

// Greedy cover of a cell mask by rectangles: grow east, then south while whole rows fit.
void PlanGeometry::Rectangles(int storey, const std::vector<bool>& mask, float y0, Surface s,
                              std::vector<PlanBox>& out) const {
    std::vector<bool> used(mask.size(), false);
    // Does no bounds check; callers test the row and column limits first.
    auto free = [&](int r, int c) {
        size_t i = static_cast<size_t>(r) * plan.cols + c;
        return mask[i] && !used[i];
    };
    for (int r = 0; r < plan.rows; ++r)
        for (int c = 0; c < plan.cols; ++c) {
            if (!free(r, c)) continue;
            int c1 = c;
            while (c1 + 1 < plan.cols && free(r, c1 + 1)) ++c1;
            int r1 = r;
            for (bool grow = true; grow && r1 + 1 < plan.rows;) {
                // One blocked cell stops the growth, so a row is taken whole or not at all: three
                // free cells above two give a 3 by 1 and a 2 by 1 rectangle.
                for (int k = c; k <= c1 && grow; ++k) grow = free(r1 + 1, k);
                if (grow) ++r1;
            }
            for (int rr = r; rr <= r1; ++rr)
                for (int k = c; k <= c1; ++k) used[static_cast<size_t>(rr) * plan.cols + k] = true;
            const float cs = dims.cell;
            // c1 and r1 are inclusive, hence the + 1: columns 2 to 4 span 3 to 7.5 m, centred on
            // 5.25.
            glm::vec3 centre = PlanPoint(storey, (c + c1 + 1) * cs * 0.5f, (r + r1 + 1) * cs * 0.5f);
            centre.y = y0 + dims.slab * 0.5f;
            out.push_back({s, storey, centre, {(c1 - c + 1) * cs, dims.slab, (r1 - r + 1) * cs}});
        }
}

// Solid steps from the floor up, each riser at most maxRiser; the top step is flush with the
// storey above.
void PlanGeometry::Stairs(const LevelPlan::Flight& f, std::vector<PlanBox>& out) const {
    const float cs = dims.cell;
    // 3.0 / 0.2 gives 15 steps; the small margin keeps a rounding error from adding a sixteenth.
    const int steps = static_cast<int>(std::ceil(dims.storeyHeight / dims.maxRiser - 1e-4f));
    const float riser = dims.storeyHeight / steps;
    const float tread = f.length * cs / steps;
    // Three cells give treads of 4.5 / 15 = 0.3 m and pass. Two give 0.2 m, under the 0.25
    // minimum, and the message asks for ceil(2.5) = 3.
    if (tread + 1e-5f < dims.minTread) {
        int need = static_cast<int>(std::ceil(steps * dims.minTread / cs - 1e-4f));
        plan.Fail(f.bottom, "stairs of " + std::to_string(f.length) + " cells are too steep; a storey needs " +
                                std::to_string(need));
    }
    const glm::vec2 dir(ColStep(f.climb), RowStep(f.climb));
    const glm::vec2 bottomCentre((f.bottom.col + 0.5f) * cs, (f.bottom.row + 0.5f) * cs);
    // The outer edge of the lowest cell, where the climb begins. These points are in plan units
    // with v growing south, so climbing north means a negative second component.
    const glm::vec2 start = bottomCentre - dir * (cs * 0.5f);
    const bool alongX = f.climb == Heading::East || f.climb == Heading::West;
    const float y0 = StoreyBase(f.bottom.storey);
    for (int i = 0; i < steps; ++i) {
        glm::vec2 p = start + dir * ((i + 0.5f) * tread);
        float h = (i + 1) * riser;
        glm::vec3 centre = PlanPoint(f.bottom.storey, p.x, p.y);
        centre.y = y0 + h * 0.5f;
        glm::vec3 size = alongX ? glm::vec3(tread, h, cs) : glm::vec3(cs, h, tread);
        out.push_back({Surface::Step, f.bottom.storey, centre, size});
    }
    // Side walls rising to a banister a metre above the storey above, inside the flight's edges,
    // and a banister across the far end of the well: a body on the stairs is never held up by the
    // rim of the floor above, and nobody walks off the upper floor into the well.
    const float rail = 0.1f, run = f.length * cs, top = y0 + dims.storeyHeight + 1.0f;
    // Perpendicular to the climb. Each side wall is offset by (1.5 - 0.1) / 2 = 0.7 m, which puts
    // its outer face on the cell's edge.
    const glm::vec2 across(-dir.y, dir.x);
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 mid = start + dir * (run * 0.5f) + across * (side * (cs - rail) * 0.5f);
        glm::vec3 centre = PlanPoint(f.bottom.storey, mid.x, mid.y);
        centre.y = (y0 + top) * 0.5f;
        glm::vec3 size = alongX ? glm::vec3(run, top - y0, rail) : glm::vec3(rail, top - y0, run);
        out.push_back({Surface::Trim, f.bottom.storey, centre, size});
    }
    // The cap stands over the foot of the flight and starts at the underside of the upper slab, so
    // the way onto the stairs stays open beneath it. It is listed under the storey above.
    const float capBottom = y0 + dims.storeyHeight - dims.slab;
    glm::vec2 capMid = start + dir * (rail * 0.5f);
    glm::vec3 cap = PlanPoint(f.bottom.storey, capMid.x, capMid.y);
    cap.y = (capBottom + top) * 0.5f;
    out.push_back({Surface::Trim, f.bottom.storey + 1, cap,
                   alongX ? glm::vec3(rail, top - capBottom, cs) : glm::vec3(cs, top - capBottom, rail)});
}
