#pragma once
// Hands out the identifiers of a level's entities. Process-wide on purpose: the scene change
// clears it, so every level scene counts its identifiers from 0 again. Main thread only.

#include <cstdint>
#include <unordered_set>

#include "game/world/Uid.h"

namespace game {

class UidGenerator {
public:
    UidGenerator() = delete;

    /// The next identifier not in use (skipping reserved ones); it is in use from now on.
    static Uid Next();
    /// Marks uid as in use, so that Next skips it.
    static void Reserve(Uid uid);
    /// Frees uid.
    static void Remove(Uid uid);
    /// Forgets every identifier in use and counts from 0 again.
    static void Clear();

private:
    friend struct UidGeneratorPeer;  // tests set the counter next to its wrap-around

    static Uid TakeCandidate();

    static std::unordered_set<Uid> HashSet;
    static std::int32_t _current;
};

}  // namespace game
