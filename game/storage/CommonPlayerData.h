#pragma once
// The player's progress between runs: the level to play next and the coin balance. Stored as
// "commonPlayerData" in the plain record form, members "Level" (the scene number) then "coins".
// The game only ever stores a level scene (Level_1 to Level_15; winning Level_15 stores Level_6),
// so a stored record with any other scene number is damaged and reads as absent.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/storage/JsonRecord.h"
#include "game/util/EScene.h"

namespace game {

struct CommonPlayerData {
    /// The level scene to load on play or next level; a new player starts at the first level.
    EScene Level = EScene::Level_1;
    std::int32_t coins = 0;

    friend bool operator==(const CommonPlayerData&, const CommonPlayerData&) = default;

    /// Adds a reward to the balance, stopping at the ends of the stored number's range: a
    /// balance read from a file may already be anywhere in it.
    void AddCoins(std::int32_t amount) {
        const std::int64_t sum = std::int64_t{coins} + amount;
        coins = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
    }

    /// Whether Level is a level scene, as every record the game writes has.
    bool IsIntact() const { return Level >= EScene::Level_1 && Level <= EScene::Level_15; }

    static void Describe(engine::JsonRecord<CommonPlayerData>& r) {
        r.Member("Level", &CommonPlayerData::Level).Member("coins", &CommonPlayerData::coins);
    }
};

}  // namespace game
