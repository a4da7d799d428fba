/*
 * Reads a house drawn as rows of characters, one drawing per storey, into a grid of cells, and
 * refuses drawings that break the building rules. Parse drives it: it checks the numbers, reads
 * the storeys in order, then checks doors and corners and collects the stairs. The first storey
 * fixes the rows and columns that the others must match. Neighbour lookups go through At, which
 * answers for positions off the grid too, so the checks can step past an edge. The first fault
 * found ends the parse with an exception naming the file and, where there is one, the cell.
 */
#include "game/world/LevelPlan.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/scene/SceneError.h"

using nlohmann::json;

namespace {

// What one plan character stands for. climb has a meaning only for stairs; the other entries hold
// North as a filler.
struct Legend {
    char symbol;
    CellBase base;
    DoorKind door;
    Marker marker;
    Heading climb;
};

// Every character a plan may use. Markers stand on indoor floor, except the home volume,
// which lies outdoors (the way out of the house).
constexpr std::array<Legend, 32> legend = {{
    {' ', CellBase::Outside, DoorKind::None, Marker::None, Heading::North},
    {'.', CellBase::Floor, DoorKind::None, Marker::None, Heading::North},
    {',', CellBase::Yard, DoorKind::None, Marker::None, Heading::North},
    {':', CellBase::Open, DoorKind::None, Marker::None, Heading::North},
    {'#', CellBase::Wall, DoorKind::None, Marker::None, Heading::North},
    {'D', CellBase::Door, DoorKind::Plain, Marker::None, Heading::North},
    {'L', CellBase::Door, DoorKind::Locked, Marker::None, Heading::North},
    {'S', CellBase::Door, DoorKind::Sealed, Marker::None, Heading::North},
    {'=', CellBase::Window, DoorKind::None, Marker::None, Heading::North},
    {'^', CellBase::Stairs, DoorKind::None, Marker::None, Heading::North},
    {'>', CellBase::Stairs, DoorKind::None, Marker::None, Heading::East},
    {'v', CellBase::Stairs, DoorKind::None, Marker::None, Heading::South},
    {'<', CellBase::Stairs, DoorKind::None, Marker::None, Heading::West},
    {'P', CellBase::Floor, DoorKind::None, Marker::Player, Heading::North},
    {'E', CellBase::Floor, DoorKind::None, Marker::Enemy, Heading::North},
    {'p', CellBase::Floor, DoorKind::None, Marker::Patrol, Heading::North},
    {'*', CellBase::Floor, DoorKind::None, Marker::Lamp, Heading::North},
    {'b', CellBase::Floor, DoorKind::None, Marker::Bed, Heading::North},
    {'c', CellBase::Floor, DoorKind::None, Marker::Closet, Heading::North},
    {'k', CellBase::Floor, DoorKind::None, Marker::Key, Heading::North},
    {'$', CellBase::Floor, DoorKind::None, Marker::Loot, Heading::North},
    {'f', CellBase::Floor, DoorKind::None, Marker::Food, Heading::North},
    {'o', CellBase::Floor, DoorKind::None, Marker::Throwable, Heading::North},
    {'A', CellBase::Floor, DoorKind::None, Marker::ActivationItem, Heading::North},
    {'X', CellBase::Floor, DoorKind::None, Marker::DeactivationItem, Heading::North},
    {'H', CellBase::Yard, DoorKind::None, Marker::Home, Heading::North},
    {'a', CellBase::Floor, DoorKind::None, Marker::ActivateZone, Heading::North},
    {'x', CellBase::Floor, DoorKind::None, Marker::DeactivateZone, Heading::North},
    {'F', CellBase::Floor, DoorKind::None, Marker::Finale, Heading::North},
    {'h', CellBase::Yard, DoorKind::None, Marker::Patrol, Heading::North},
    {'y', CellBase::Yard, DoorKind::None, Marker::Lamp, Heading::North},
    {'Y', CellBase::Yard, DoorKind::None, Marker::Player, Heading::North},
}};

// At returns a reference, so the cell it gives for positions off the grid must outlive the call.
const PlanCell outsideCell{};

// Bytes outside printable ASCII are shown by number, a tab as "byte 9". The cast keeps bytes above
// 127 from showing as negative where char is signed.
std::string Quoted(char c) {
    if (c >= 32 && c < 127) return std::string("'") + c + "'";
    return "byte " + std::to_string(static_cast<unsigned char>(c));
}

// Stairs, windows and open cells do not count, so a door cannot lead straight onto a step.
bool Walkable(const PlanCell& c) {
    return c.base == CellBase::Floor || c.base == CellBase::Yard || c.base == CellBase::Door;
}

}  // namespace

bool LevelPlan::IntegerIn(const json& j, int64_t lo, int64_t hi) {
    // Goes by the stored type, not the value: 3.0 is a float in JSON and is refused.
    if (!j.is_number_integer()) return false;
    // Checked before any arithmetic: unsigned values beyond the signed range would wrap.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
    const int64_t v = j.get<int64_t>();
    return v >= lo && v <= hi;
}

// Tells plans from other scene files by one key only; Parse still has to check what the key holds.
bool LevelPlan::IsPlan(const json& source) { return source.is_object() && source.contains("storeys"); }

// Takes any position, so callers can look at a neighbour without testing the borders first.
const PlanCell& LevelPlan::At(int storey, int row, int col) const {
    if (storey < 0 || storey >= storeyCount() || row < 0 || row >= rows || col < 0 || col >= cols)
        return outsideCell;
    // Rows lie one after another: with 10 columns, row 2, column 3 is index 23.
    return grid[storey][row * cols + col];
}

// Doors count as solid here, since they fill a gap in the wall when corners are checked. The wall
// test in CheckDoors leaves them out.
bool LevelPlan::IsSolid(int storey, int row, int col) const {
    CellBase b = At(storey, row, col).base;
    return b == CellBase::Wall || b == CellBase::Door || b == CellBase::Window;
}

// Cells come in reading order: by storey, then row, then column. RegionsOf takes its areas in that
// order.
std::vector<CellPos> LevelPlan::CellsWith(Marker m) const {
    std::vector<CellPos> out;
    for (int s = 0; s < storeyCount(); ++s)
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (At(s, r, c).marker == m) out.push_back({s, r, c});
    return out;
}

// Splits the cells of one marker into connected areas and returns each as a rectangle. m must not
// be the marker of outsideCell: index has no bounds check, and only the marker test on At keeps
// the flood inside the grid.
std::vector<LevelPlan::Region> LevelPlan::RegionsOf(Marker m, const char* what) const {
    std::vector<Region> out;
    std::vector<bool> seen(grid.size() * static_cast<size_t>(rows) * cols, false);
    auto index = [&](const CellPos& p) { return (static_cast<size_t>(p.storey) * rows + p.row) * cols + p.col; };
    for (const CellPos& start : CellsWith(m)) {
        if (seen[index(start)]) continue;
        // Flood the area, then check that it fills its bounding rectangle.
        std::vector<CellPos> todo{start};
        // Cells are marked when they are queued, not when they are taken out. Otherwise two
        // neighbours could queue the same cell, and count would come out too high for the
        // rectangle test.
        seen[index(start)] = true;
        int r0 = start.row, r1 = start.row, c0 = start.col, c1 = start.col;
        size_t count = 0;
        while (!todo.empty()) {
            CellPos p = todo.back();
            todo.pop_back();
            ++count;
            r0 = std::min(r0, p.row), r1 = std::max(r1, p.row), c0 = std::min(c0, p.col), c1 = std::max(c1, p.col);
            // Only the four sides join cells, and only within a storey, so areas touching at a
            // corner are separate.
            for (Heading h : {Heading::North, Heading::East, Heading::South, Heading::West}) {
                CellPos n{p.storey, p.row + RowStep(h), p.col + ColStep(h)};
                if (At(n).marker == m && !seen[index(n)]) {
                    seen[index(n)] = true;
                    todo.push_back(n);
                }
            }
        }
        // An L of three cells has a 2 by 2 bounding box: 3 is not 4, so it is refused. A flooded
        // cell is always inside the box, so equal counts mean that no cell is lacking.
        if (count != static_cast<size_t>(r1 - r0 + 1) * (c1 - c0 + 1))
            Fail(start, std::string("the ") + what + " area must be a filled rectangle");
        // The region holds its top left cell, then its height in rows and its width in columns.
        out.push_back({{start.storey, r0, c0}, r1 - r0 + 1, c1 - c0 + 1});
    }
    return out;
}

// Positions are counted from 0 inside and from 1 in messages, so cell {0, 4, 2} reads as storey 1,
// row 5, column 3.
void LevelPlan::Fail(const CellPos& at, const std::string& what) const {
    throw qm::SceneError(file + ": storey " + std::to_string(at.storey + 1) + ", row " + std::to_string(at.row + 1) +
                         ", column " + std::to_string(at.col + 1) + ": " + what);
}

void LevelPlan::Fail(const std::string& what) const { throw qm::SceneError(file + ": " + what); }

LevelPlan LevelPlan::Parse(const json& source, const std::string& file) {
    LevelPlan p;
    // Set before any check, because Fail puts it at the front of its message.
    p.file = file;
    if (!IsPlan(source) || !source["storeys"].is_array() || source["storeys"].empty())
        p.Fail("a level plan needs a non-empty \"storeys\" list");
    if (!source.contains("level") || !IntegerIn(source["level"], 0, kMaxLevel))
        p.Fail("a level plan needs its \"level\" number, from 0 to " + std::to_string(kMaxLevel));
    p.level = source["level"].get<int>();
    // Optional; without it the member keeps its default.
    if (source.contains("lowestStorey")) {
        if (!IntegerIn(source["lowestStorey"], -kMaxStoreys, kMaxStoreys))
            p.Fail("\"lowestStorey\" must be an integer from " + std::to_string(-kMaxStoreys) + " to " +
                   std::to_string(kMaxStoreys));
        p.lowestStorey = source["lowestStorey"].get<int>();
    }
    if (source["storeys"].size() > static_cast<size_t>(kMaxStoreys))
        p.Fail("a plan has at most " + std::to_string(kMaxStoreys) + " storeys, this one " +
               std::to_string(source["storeys"].size()));
    // The order matters: storey 0 sets rows and cols, and each later storey is measured against
    // them.
    for (size_t s = 0; s < source["storeys"].size(); ++s) p.ReadStorey(source["storeys"][s], static_cast<int>(s));
    p.CheckDoors();
    p.CheckCorners();
    // Needs all storeys in the grid, because each flight is checked against the storey above it.
    p.FindFlights();
    return p;
}

void LevelPlan::ReadStorey(const json& storey, int index) {
    const std::string where = "storey " + std::to_string(index + 1);
    if (!storey.is_object() || !storey.contains("plan") || !storey["plan"].is_array() || storey["plan"].empty())
        Fail(where + " needs a non-empty \"plan\" list of text rows");
    const json& plan = storey["plan"];
    if (index == 0) {
        // A first row that is not text gives width 0 here and is reported by the row loop below.
        const size_t width = plan[0].is_string() ? plan[0].get_ref<const std::string&>().size() : 0;
        // Tested on the size_t values, before they are narrowed to int and used to size the grid.
        if (plan.size() > static_cast<size_t>(kMaxSide) || width > static_cast<size_t>(kMaxSide))
            Fail(where + " is " + std::to_string(plan.size()) + " rows by " + std::to_string(width) +
                 " columns; a plan has at most " + std::to_string(kMaxSide) + " of each");
        rows = static_cast<int>(plan.size());
        cols = static_cast<int>(width);
    } else if (static_cast<int>(plan.size()) != rows) {
        Fail(where + " has " + std::to_string(plan.size()) + " rows; storey 1 has " + std::to_string(rows) +
             " (every storey of a house has the same grid)");
    }
    std::vector<PlanCell> cells(static_cast<size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r) {
        if (!plan[r].is_string()) Fail(where + ", row " + std::to_string(r + 1) + " is not a text row");
        const std::string& row = plan[r].get_ref<const std::string&>();
        // The length is in bytes, so an accented letter in UTF-8 counts as more than one column.
        // Short rows are not padded, and the loop below relies on the exact length.
        if (static_cast<int>(row.size()) != cols)
            Fail(where + ", row " + std::to_string(r + 1) + " is " + std::to_string(row.size()) +
                 " characters long; the first row is " + std::to_string(cols));
        for (int c = 0; c < cols; ++c) {
            const Legend* found = nullptr;
            for (const Legend& l : legend)
                if (l.symbol == row[c]) found = &l;
            if (!found) {
                grid.push_back(cells);  // so Fail can name the position
                Fail({index, r, c}, "unknown character " + Quoted(row[c]) + " (legend: docs/level-plans.md)");
            }
            cells[r * cols + c] = {found->symbol, found->base, found->door, found->marker, found->climb};
        }
    }
    grid.push_back(std::move(cells));
}

// A door stands in a straight wall: solid cells on exactly two opposite sides.
void LevelPlan::CheckDoors() const {
    for (int s = 0; s < storeyCount(); ++s)
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const PlanCell& cell = At(s, r, c);
                if (cell.base != CellBase::Door && cell.base != CellBase::Window) continue;
                // A door does not count as wall, so two doors side by side in one wall are
                // refused: each lacks wall on one side.
                auto wallish = [&](int dr, int dc) {
                    CellBase b = At(s, r + dr, c + dc).base;
                    return b == CellBase::Wall || b == CellBase::Window;
                };
                bool eastWest = wallish(0, -1) && wallish(0, 1);
                bool northSouth = wallish(-1, 0) && wallish(1, 0);
                // Equal means neither pair of sides is wall, or both are; in either case the wall
                // has no single direction. In "#D#" with floor above and below, only eastWest
                // holds.
                if (eastWest == northSouth)
                    Fail({s, r, c}, std::string(cell.base == CellBase::Door ? "a door" : "a window") +
                                        " needs wall on two opposite sides and open floor on the other two");
                auto open = [&](int dr, int dc) { return Walkable(At(s, r + dr, c + dc)); };
                // The way through crosses the wall, so a wall running east-west needs walkable
                // cells to the north and south. Windows are not put to this test.
                if (cell.base == CellBase::Door && !(eastWest ? open(-1, 0) && open(1, 0) : open(0, -1) && open(0, 1)))
                    Fail({s, r, c}, "a door needs floor on both sides of its wall");
            }
}

// Wall cells that touch only at a corner leave a gap a body walks through: almost always a slip.
void LevelPlan::CheckCorners() const {
    for (int s = 0; s < storeyCount(); ++s)
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < cols; ++c) {
                // Each pass looks at a block of 2 by 2 cells, a and b above d and e. The loops
                // stop one short because the block reaches one row and one column further.
                bool a = IsSolid(s, r, c), b = IsSolid(s, r, c + 1), d = IsSolid(s, r + 1, c), e = IsSolid(s, r + 1, c + 1);
                // Fails when just one diagonal is solid, as in "#." above ".#". The error names
                // the upper of the two solid cells.
                if ((a && e && !b && !d) || (b && d && !a && !e))
                    Fail({s, r, a ? c : c + 1}, "walls meet only at a corner here; join them with a wall cell");
            }
}

// Gathers stair cells in line with the same climb into flights. Stairs two cells wide therefore
// give two flights side by side, each checked on its own.
void LevelPlan::FindFlights() {
    // Marks the cells already in a flight, so that a run is recorded once, not once per step.
    std::vector<std::vector<bool>> used(grid.size(), std::vector<bool>(static_cast<size_t>(rows) * cols, false));
    for (int s = 0; s < storeyCount(); ++s)
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const PlanCell& cell = At(s, r, c);
                if (cell.base != CellBase::Stairs || used[s][r * cols + c]) continue;
                // Walk back to the lowest step of this run, then forward to its top.
                Heading h = cell.climb;
                int br = r, bc = c;
                // The scan may meet a flight at its top: for "<<<" in columns 4 to 6 it arrives at
                // 4, while the lowest step is 6. A step with another climb ends the run.
                while (At(s, br - RowStep(h), bc - ColStep(h)).base == CellBase::Stairs &&
                       At(s, br - RowStep(h), bc - ColStep(h)).climb == h)
                    br -= RowStep(h), bc -= ColStep(h);
                Flight f{{s, br, bc}, h, 0};
                int tr = br, tc = bc;
                while (At(s, tr, tc).base == CellBase::Stairs && At(s, tr, tc).climb == h) {
                    used[s][tr * cols + tc] = true;
                    ++f.length;
                    tr += RowStep(h), tc += ColStep(h);
                }
                // Checked before it is stored, so stairs holds only flights that have passed.
                CheckFlight(f);
                stairs.push_back(f);
            }
}

// Expects a complete run from FindFlights, with bottom at the lowest step and length counting
// every step.
void LevelPlan::CheckFlight(const Flight& f) const {
    const CellPos& b = f.bottom;
    // Storeys are listed from the bottom up, so the last one in the list cannot hold stairs.
    if (b.storey + 1 >= storeyCount()) Fail(b, "stairs climb to a storey the plan does not have");
    const PlanCell& before = At(b.storey, b.row - RowStep(f.climb), b.col - ColStep(f.climb));
    if (!Walkable(before)) Fail(b, "stairs need floor in front of their lowest step");
    // Each step needs an opening above it. The reverse is not required: a ':' may lie above cells
    // without stairs.
    for (int i = 0; i < f.length; ++i) {
        CellPos above{b.storey + 1, b.row + i * RowStep(f.climb), b.col + i * ColStep(f.climb)};
        if (At(above).base != CellBase::Open) Fail(above, "the storey above stairs must be open there (':')");
    }
    // The landing is one cell past the last step, a storey up: three steps climbing east from
    // column 4 fill 4 to 6 and arrive at column 7.
    CellPos landing{b.storey + 1, b.row + f.length * RowStep(f.climb), b.col + f.length * ColStep(f.climb)};
    if (!Walkable(At(landing))) Fail(landing, "stairs need floor on the storey above, right past their top step");
}
