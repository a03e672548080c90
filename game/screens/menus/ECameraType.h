#pragma once
// Identifiers of the cameras a scope registers besides the main one.

namespace game {

enum class ECameraType {
    /// The level's UI camera (the level canvas's own camera, detached from it).
    GameCamera = 0,
    ProjectCamera = 1,
};

}  // namespace game
