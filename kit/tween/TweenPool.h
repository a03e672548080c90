#pragma once
// Storage of tween records. Records sit in a deque, so they never move while the pool grows (a
// callback may start new tweens while another tween's record is in use). A dead record keeps its
// callbacks and value channel until ReclaimDead: a tween killed from inside one of its own
// callbacks must not destroy the code that is still running.

#include <cstdint>
#include <deque>
#include <vector>

#include "kit/tween/TweenRecord.h"

namespace kit::tween::detail {

class TweenPool {
public:
    /// A fresh live record of the given kind; reuses a reclaimed slot when there is one.
    std::uint32_t Acquire(ERecordKind kind);
    /// Returns a record that never ran (its creation failed half-way) straight to the free list.
    void ReleaseUnused(std::uint32_t slot);
    /// Marks a live record dead: its handles read as dead at once; it is reclaimed later.
    void MarkDead(std::uint32_t slot);
    /// Resets every dead record and makes its slot reusable.
    void ReclaimDead();
    bool HasDead() const { return !_dead.empty(); }

    TweenRecord& At(std::uint32_t slot) { return _records[slot]; }
    const TweenRecord& At(std::uint32_t slot) const { return _records[slot]; }
    /// The live record a handle points to, or null once that tween has died.
    TweenRecord* Find(std::uint32_t slot, std::uint32_t generation);
    const TweenRecord* Find(std::uint32_t slot, std::uint32_t generation) const;
    bool Alive(std::uint32_t slot, std::uint32_t generation) const {
        return Find(slot, generation) != nullptr;
    }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(_records.size()); }

private:
    static void Reset(TweenRecord& r);

    std::deque<TweenRecord> _records;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _dead;
};

}  // namespace kit::tween::detail
