#pragma once
// Owner of the player's progress record for the whole run: every screen that asks gets the same
// object, changes it in place and hands it back to Save. Main thread only.

namespace game {

template <typename T>
class ICommonPlayerDataService {
public:
    virtual ~ICommonPlayerDataService() = default;
    /// The record, loaded on first use (a new player's record when none is stored); the same
    /// object on every call until Remove.
    virtual T& GetData() = 0;
    /// Keeps value as the record and writes it to storage now.
    virtual void Save(const T& value) = 0;
    /// Forgets the record and deletes the stored one; the next GetData builds a new one.
    virtual void Remove() = 0;
};

}  // namespace game
