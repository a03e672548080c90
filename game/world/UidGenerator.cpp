#include "game/world/UidGenerator.h"

#include <limits>

namespace game {

std::unordered_set<Uid> UidGenerator::HashSet;
std::int32_t UidGenerator::_current = 0;

Uid UidGenerator::Next() {
    Uid candidate = TakeCandidate();
    while (HashSet.contains(candidate)) {
        candidate = TakeCandidate();
    }
    HashSet.insert(candidate);
    return candidate;
}

void UidGenerator::Reserve(Uid uid) {
    HashSet.insert(uid);
}

void UidGenerator::Remove(Uid uid) {
    HashSet.erase(uid);
}

void UidGenerator::Clear() {
    _current = 0;
    HashSet.clear();
}

Uid UidGenerator::TakeCandidate() {
    // The largest value is never handed out: the counter wraps to 0 before reaching it.
    if (_current == std::numeric_limits<std::int32_t>::max()) {
        _current = 0;
    }
    return Uid(_current++);
}

}  // namespace game
