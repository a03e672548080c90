#pragma once
// The player's progress between runs: the level to play next and the coin balance. Stored as
// "commonPlayerData" in the plain record form, members "Level" (the scene number) then "coins".
// The game only ever stores a level scene (Level_1 to Level_15; winning Level_15 stores Level_6),
// so a stored record with any other scene number is damaged and reads as absent.

#include <cstdint>

#include "engine/storage/JsonRecord.h"
#include "game/util/EScene.h"

namespace game {

struct CommonPlayerData {
    /// The level scene to load on play or next level; a new player starts at the first level.
    EScene Level = EScene::Level_1;
    std::int32_t coins = 0;

    friend bool operator==(const CommonPlayerData&, const CommonPlayerData&) = default;

    /// Whether Level is a level scene, as every record the game writes has.
    bool IsIntact() const { return Level >= EScene::Level_1 && Level <= EScene::Level_15; }

    static void Describe(engine::JsonRecord<CommonPlayerData>& r) {
        r.Member("Level", &CommonPlayerData::Level).Member("coins", &CommonPlayerData::coins);
    }
};

}  // namespace game
