#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What one character of a floor plan stands for (legend: docs/level-plans.md).
enum class CellBase : unsigned char {
    Outside,  // ' '  no floor at all
    Floor,    // indoor floor with a ceiling
    Yard,     // ','  outdoor ground: floor, no roof
    Open,     // ':'  open to the storey below (stair well, gallery)
    Wall,     // '#'
    Door,     // 'D', 'L', 'S'
    Window,   // '='  wall with a breakable glass pane
    Stairs,   // '^', 'v', '<', '>'
};

enum class DoorKind : unsigned char { None, Plain, Locked, Sealed };

// Things placed on a floor cell.
enum class Marker : unsigned char {
    None, Player, Enemy, Patrol, Lamp, Bed, Closet, Key, Loot, Food, Throwable,
    ActivationItem, DeactivationItem, Home, ActivateZone, DeactivateZone, Finale,
};

// Grid directions; north is up in the text (+z in the world), east is right (+x).
enum class Heading : unsigned char { North, East, South, West };

struct PlanCell {
    char symbol = ' ';
    CellBase base = CellBase::Outside;
    DoorKind door = DoorKind::None;
    Marker marker = Marker::None;
    Heading climb = Heading::North;  // stairs only: the way up
};

struct CellPos {
    int storey = 0;  // index into the plan's storeys, 0 = lowest
    int row = 0;
    int col = 0;
};

// A level's floor plans, one text grid per storey, checked character by character. Every
// mistake is a SceneError naming the file, storey, row and column (counted from 1).
class LevelPlan {
public:
    // A straight run of stair cells climbing one storey.
    struct Flight {
        CellPos bottom;  // first cell of the run (lowest step)
        Heading climb;
        int length = 0;  // cells
    };

    // The shipped houses are at most 21 by 31 cells and four storeys. Building and baking grow
    // with the area (a 1000 by 1000 plan would need gigabytes), so a plan beyond these is refused.
    static constexpr int kMaxSide = 64;
    static constexpr int kMaxStoreys = 8;
    // Level numbers name build-list scenes and progress; storeys below ground are cellars.
    static constexpr int kMaxLevel = 999;

    static LevelPlan Parse(const nlohmann::json& source, const std::string& file);
    // True when j is an integer from lo to hi (any other value, or a huge one, is false).
    static bool IntegerIn(const nlohmann::json& j, int64_t lo, int64_t hi);
    // True when a scene file's JSON is a level plan rather than a scene.
    static bool IsPlan(const nlohmann::json& source);

    int level = 0;
    std::string file;
    int lowestStorey = 0;  // storey number of the first plan relative to the ground (-1 = cellar)
    int rows = 0;
    int cols = 0;

    int storeyCount() const { return static_cast<int>(grid.size()); }
    // Cells beyond the edges read as Outside.
    const PlanCell& At(int storey, int row, int col) const;
    const PlanCell& At(const CellPos& p) const { return At(p.storey, p.row, p.col); }
    // Walls, doors and windows: what a wall line runs through.
    bool IsSolid(int storey, int row, int col) const;
    const std::vector<Flight>& flights() const { return stairs; }
    // Every cell carrying a marker, lowest storey first, then row by row.
    std::vector<CellPos> CellsWith(Marker m) const;

    // A rectangle of cells sharing one marker (a volume drawn as an area).
    struct Region {
        CellPos first;  // north-west cell
        int rowCount = 0;
        int colCount = 0;
    };
    // The connected areas of a marker; each must be a filled rectangle.
    std::vector<Region> RegionsOf(Marker m, const char* what) const;

    [[noreturn]] void Fail(const CellPos& at, const std::string& what) const;
    [[noreturn]] void Fail(const std::string& what) const;

private:
    std::vector<std::vector<PlanCell>> grid;  // [storey][row * cols + col]
    std::vector<Flight> stairs;

    void ReadStorey(const nlohmann::json& storey, int index);
    void CheckDoors() const;
    void CheckCorners() const;
    void FindFlights();
    void CheckFlight(const Flight& f) const;
};

// One step along a heading in grid terms (rows grow southwards).
inline int RowStep(Heading h) { return h == Heading::North ? -1 : h == Heading::South ? 1 : 0; }
inline int ColStep(Heading h) { return h == Heading::East ? 1 : h == Heading::West ? -1 : 0; }
