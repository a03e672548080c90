#pragma once
// What the hint keeps across a level's reloads, in the project scope: the losses on each level
// (the game-over screen offers the hint from the second), the level whose hint the player asked
// for, and the state an undo asked by the hint leaves the run in
// (the level may be rebuilt for the undo, and its hint with it).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/HintGuide.h"

namespace game {

class HintSession {
public:
    /// Losses on the game-over screen at which its HINT shows.
    static constexpr int LossesForHint = 2;

    int Losses(const std::string& level) const {
        const auto found = _losses.find(level);
        return found == _losses.end() ? 0 : found->second;
    }
    void CountLoss(const std::string& level) { ++_losses[level]; }

    /// Whether the player asked for the hint on level (it stays on until another level loads).
    bool Active(const std::string& level) const { return _active == level; }
    void Activate(const std::string& level) { _active = level; }
    void End() {
        _active.clear();
        _afterUndo.reset();
    }

    /// Where an undo the hint asked for leaves the run: the frame (from START's frame) and the
    /// strokes that stay made.
    struct AfterUndo {
        std::string Level;
        int Now = 0;
        std::vector<MadeStroke> Made;
    };
    void SetAfterUndo(AfterUndo state) { _afterUndo = std::move(state); }
    /// Takes the state an undo on level left, if one is pending.
    std::optional<AfterUndo> TakeAfterUndo(const std::string& level) {
        if (!_afterUndo || _afterUndo->Level != level) {
            return std::nullopt;
        }
        std::optional<AfterUndo> taken = std::move(_afterUndo);
        _afterUndo.reset();
        return taken;
    }
    bool UndoPending(const std::string& level) const {
        return _afterUndo && _afterUndo->Level == level;
    }

private:
    std::map<std::string, int> _losses;
    std::string _active;
    std::optional<AfterUndo> _afterUndo;
};

}  // namespace game
