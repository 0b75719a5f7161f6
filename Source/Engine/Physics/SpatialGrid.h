#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// An axis-aligned rectangle in world units.
struct Bounds
{
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;

    bool Finite() const
    {
        return std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
    }
    bool Contains(const Bounds& other) const
    {
        return minX <= other.minX && other.maxX <= maxX && minY <= other.minY && other.maxY <= maxY;
    }
};

// A uniform grid over the plane, hashed, holding entry ids by the cells their bounds
// cover. Two overlapping bounds always share a cell, so a query never misses an entry
// that overlaps it; it may return entries that only share a cell, and repeats none.
// Entries too large for the grid are kept aside and returned by every query. The
// storage is kept between rebuilds, so a rebuild of the same scene allocates nothing.
class SpatialGrid
{
public:
    // Empties the grid and sets its cell size (larger than zero).
    void Clear(float cellSize);
    void Insert(int id, const Bounds& bounds);
    // The ids of the entries whose cells meet `bounds`, in ascending order, into `out`.
    void Query(const Bounds& bounds, std::vector<int>& out);

    // An entry spanning more cells than this is kept aside instead.
    static constexpr int64_t MaxCellsPerEntry = 4096;

private:
    struct Slot
    {
        int64_t key = 0;
        int head = -1;  // first node of the cell, -1 for an empty slot
    };
    struct Node
    {
        int id;
        int next;
    };

    int64_t CellOf(float v) const;
    Slot& SlotFor(int64_t key);
    const Slot* FindSlot(int64_t key) const;
    void Grow();

    float inverseCell = 1.0f;
    std::vector<Slot> slots;
    std::vector<size_t> filled;  // the slots in use, so a clear touches only those
    std::vector<Node> nodes;
    std::vector<int> aside;
    std::vector<uint32_t> seen;  // per id, the query that last returned it
    uint32_t queryStamp = 0;
    size_t usedSlots = 0;
};
