#pragma once
// Wiping and resetting what the game has stored: the level snapshot and the player's progress.

namespace game {

class IGameDataManager {
public:
    virtual ~IGameDataManager() = default;
    /// True when the level snapshot holds no saved entries.
    virtual bool NewGame() = 0;
    /// Removes the level snapshot, then the player's progress.
    virtual void RemoveAllData() = 0;
    /// Kept for data that survives a reset; the game has none, so it does nothing.
    virtual void RemoveCollectableData() = 0;
    /// Removes the player's progress, then the level snapshot.
    virtual void RemoveNonCollectableData() = 0;
    /// Empties the snapshot's saved entries and saves the snapshot.
    virtual void RemoveLiveGameState() = 0;
};

}  // namespace game
