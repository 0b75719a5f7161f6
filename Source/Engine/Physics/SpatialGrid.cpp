/*
 * Finds which entries may overlap a rectangle by hashing grid cells into an open-addressed table.
 * Each used slot heads a linked list, threaded through the nodes, of the ids covering that cell.
 * Clear has to run first, because it gives the table its slots; Insert then fills the cells and
 * Query gathers their ids. Entries that do not suit the grid go into a separate list that queries
 * also read.
 */
#include "Engine/Physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace
{
    // A power of two, which doubling in Grow preserves, so size - 1 works as a bit mask.
    constexpr size_t InitialSlots = 1024;

    // Folds the high bits into the low ones. The x cell sits in the upper half of the key, and the
    // slot mask alone would drop it.
    uint64_t Mix(int64_t key)
    {
        uint64_t h = static_cast<uint64_t>(key);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return h;
    }

    int64_t KeyOf(int64_t x, int64_t y)
    {
        // Shifted as unsigned: cell numbers are negative left of and below the origin.
        return static_cast<int64_t>((static_cast<uint64_t>(x) << 32) ^ (static_cast<uint64_t>(y) & 0xffffffffULL));
    }
}

void SpatialGrid::Clear(float cellSize)
{
    inverseCell = 1.0f / cellSize;
    if (slots.empty())
        slots.resize(InitialSlots);
    else
        for (size_t i : filled)
            slots[i] = Slot{};
    filled.clear();
    nodes.clear();
    aside.clear();
    usedSlots = 0;
}

int64_t SpatialGrid::CellOf(float v) const
{
    // Far-off values are clamped so the conversion stays defined; they land aside.
    const double c = std::floor(double(v) * inverseCell);
    return static_cast<int64_t>(std::clamp(c, -1099511627776.0, 1099511627776.0));
}

// A new slot still has a negative head and counts as empty, so the caller must link a node into it
// before the next lookup.
SpatialGrid::Slot& SpatialGrid::SlotFor(int64_t key)
{
    // Keeping at least half the slots empty guarantees that probing ends. With 1024 slots, the
    // call made when 512 are used doubles the table first.
    if ((usedSlots + 1) * 2 > slots.size())
        Grow();
    const size_t mask = slots.size() - 1;
    for (size_t i = Mix(key) & mask;; i = (i + 1) & mask)
    {
        Slot& slot = slots[i];
        if (slot.head < 0)
        {
            slot.key = key;
            ++usedSlots;
            filled.push_back(i);
            return slot;
        }
        if (slot.key == key)
            return slot;
    }
}

const SpatialGrid::Slot* SpatialGrid::FindSlot(int64_t key) const
{
    const size_t mask = slots.size() - 1;
    for (size_t i = Mix(key) & mask;; i = (i + 1) & mask)
    {
        const Slot& slot = slots[i];
        if (slot.head < 0)
            return nullptr;
        if (slot.key == key)
            return &slot;
    }
}

// Slots are placed anew because the mask changes. Node indices stay valid, but references to slots
// do not.
void SpatialGrid::Grow()
{
    std::vector<Slot> old(slots.size() * 2);
    old.swap(slots);
    filled.clear();
    const size_t mask = slots.size() - 1;
    for (const Slot& slot : old)
    {
        if (slot.head < 0)
            continue;
        size_t i = Mix(slot.key) & mask;
        while (slots[i].head >= 0)
            i = (i + 1) & mask;
        slots[i] = slot;
        filled.push_back(i);
    }
}

void SpatialGrid::Insert(int id, const Bounds& b)
{
    if (static_cast<size_t>(id) >= seen.size())
        seen.resize(id + 1, 0);
    if (!b.Finite())
    {
        aside.push_back(id);
        return;
    }
    const int64_t x0 = CellOf(b.minX), x1 = CellOf(b.maxX);
    const int64_t y0 = CellOf(b.minY), y1 = CellOf(b.maxY);
    // Also catches bounds so far out that the cell numbers overflow.
    const double span = (double(x1) - double(x0) + 1.0) * (double(y1) - double(y0) + 1.0);
    if (!(span > 0.0 && span <= double(MaxCellsPerEntry)) || std::abs(x0) > (1LL << 30) ||
        std::abs(y0) > (1LL << 30) || std::abs(x1) > (1LL << 30) || std::abs(y1) > (1LL << 30))
    {
        aside.push_back(id);
        return;
    }
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y)
        {
            Slot& slot = SlotFor(KeyOf(x, y));
            // The new node points to the cell's former first node and then takes its place.
            nodes.push_back({id, slot.head});
            slot.head = static_cast<int>(nodes.size()) - 1;
        }
}

void SpatialGrid::Query(const Bounds& b, std::vector<int>& out)
{
    out.clear();
    // When the counter wraps to 0, old marks could match new stamps, so the marks are wiped and
    // counting restarts at 1.
    if (++queryStamp == 0)
    {
        std::fill(seen.begin(), seen.end(), 0);
        queryStamp = 1;
    }
    auto take = [&](int id) {
        if (seen[id] != queryStamp)
        {
            seen[id] = queryStamp;
            out.push_back(id);
        }
    };
    for (int id : aside)
        take(id);
    if (!b.Finite())
    {
        for (const Node& node : nodes)
            take(node.id);
        std::sort(out.begin(), out.end());
        return;
    }
    const int64_t x0 = CellOf(b.minX), x1 = CellOf(b.maxX);
    const int64_t y0 = CellOf(b.minY), y1 = CellOf(b.maxY);
    const double span = (double(x1) - double(x0) + 1.0) * (double(y1) - double(y0) + 1.0);
    if (!(span > 0.0 && span <= double(MaxCellsPerEntry)))
    {
        // A query larger than the grid is cheaper answered by every entry.
        for (const Node& node : nodes)
            take(node.id);
    }
    else
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y)
                if (const Slot* slot = FindSlot(KeyOf(x, y)))
                    for (int n = slot->head; n >= 0; n = nodes[n].next)
                        take(nodes[n].id);
    // Sorting makes the result independent of slot positions and insertion order.
    std::sort(out.begin(), out.end());
}
