#pragma once
// One stored record of type T: save it, load it (nothing when none is stored), remove it. Main
// thread only. The project scope decides which store stands behind each record.

#include <optional>

namespace game {

template <typename T>
class IDao {
public:
    virtual ~IDao() = default;
    /// Stores the record, replacing the stored one (the threaded store returns at once and
    /// writes later; the others finish before returning).
    virtual void Save(const T& entity) = 0;
    /// The stored record, or nothing when none is stored or it cannot be read.
    virtual std::optional<T> Load() = 0;
    /// Forgets the stored record.
    virtual void Remove() = 0;
};

}  // namespace game
