#pragma once
// The game's scenes by number. A scene is loaded by the name of its value ("Level_3"), and the
// stored player progress keeps the number, so values must never be renumbered.

#include <array>

#include "game/util/StringExtension.h"

namespace game {

enum class EScene {
    SplashScene = 0,
    MainMenu = 1,
    LoadingScene = 2,
    Level_1 = 3,
    Level_2 = 4,
    Level_3 = 5,
    Level_4 = 6,
    Level_5 = 7,
    Level_6 = 8,
    Level_7 = 9,
    Level_8 = 10,
    Level_9 = 11,
    Level_10 = 12,
    Level_11 = 13,
    Level_12 = 14,
    Level_13 = 15,
    Level_14 = 16,
    Level_15 = 17,
};

template <>
struct EnumNames<EScene> {
    static constexpr std::array<EnumEntry<EScene>, 18> Entries{{
        {"SplashScene", EScene::SplashScene},
        {"MainMenu", EScene::MainMenu},
        {"LoadingScene", EScene::LoadingScene},
        {"Level_1", EScene::Level_1},
        {"Level_2", EScene::Level_2},
        {"Level_3", EScene::Level_3},
        {"Level_4", EScene::Level_4},
        {"Level_5", EScene::Level_5},
        {"Level_6", EScene::Level_6},
        {"Level_7", EScene::Level_7},
        {"Level_8", EScene::Level_8},
        {"Level_9", EScene::Level_9},
        {"Level_10", EScene::Level_10},
        {"Level_11", EScene::Level_11},
        {"Level_12", EScene::Level_12},
        {"Level_13", EScene::Level_13},
        {"Level_14", EScene::Level_14},
        {"Level_15", EScene::Level_15},
    }};
};

}  // namespace game
