#pragma once
// Fired once at the very end of every scene change, when the new scene's scope runs.

namespace game {

struct SignalGameInit {};

}  // namespace game
