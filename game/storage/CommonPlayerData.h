#pragma once
// The player's progress between runs: the level to play next and the coin balance. Stored as
// "commonPlayerData" in the plain record form, members "Level" (the scene number) then "coins".

#include <cstdint>

#include "engine/storage/JsonRecord.h"
#include "game/util/EScene.h"

namespace game {

struct CommonPlayerData {
    /// The level scene to load on play or next level; a new player starts at the first level.
    EScene Level = EScene::Level_1;
    std::int32_t coins = 0;

    friend bool operator==(const CommonPlayerData&, const CommonPlayerData&) = default;

    static void Describe(engine::JsonRecord<CommonPlayerData>& r) {
        r.Member("Level", &CommonPlayerData::Level).Member("coins", &CommonPlayerData::coins);
    }
};

}  // namespace game
