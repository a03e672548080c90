/*
 * Feeds key events to an engine::Input over two frames and checks what UndoKeyPressed answers
 * after the second. One loop runs a table of cases, each with the events of the earlier frame,
 * those of the current frame and the expected answer.
 */
#include "game/gameplay/UndoKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::EKey;

struct KeyCase {
    std::string Name;
    std::vector<std::pair<EKey, bool>> LastFrame;  // keys going down (true) or up before
    std::vector<std::pair<EKey, bool>> ThisFrame;
    bool Undoes;
};

TEST(UndoKeysTest, BackspaceThePadsYAndZWithCtrlUndo) {
    const std::vector<KeyCase> cases = {
        {"backspace", {}, {{EKey::Backspace, true}}, true},
        {"pad Y", {}, {{EKey::GamepadY, true}}, true},
        {"Z alone", {}, {{EKey::Z, true}}, false},
        {"Ctrl held, then Z", {{EKey::Control, true}}, {{EKey::Z, true}}, true},
        {"a fast Ctrl+Z within one frame",
         {},
         {{EKey::Control, true}, {EKey::Z, true}, {EKey::Z, false}, {EKey::Control, false}},
         true},
        {"Ctrl let go the frame before",
         {{EKey::Control, true}, {EKey::Control, false}},
         {{EKey::Z, true}},
         false},
        {"backspace held since the frame before", {{EKey::Backspace, true}}, {}, false},
        {"Ctrl alone", {}, {{EKey::Control, true}}, false},
    };
    for (const KeyCase& c : cases) {
        // A new Input for each case keeps held keys out of the next one.
        engine::Input input;
        input.BeginFrame();
        for (const auto& [key, down] : c.LastFrame) {
            input.InjectKey(key, down);
        }
        // Makes the earlier events last frame's: Backspace is still held but no longer newly
        // pressed, while a held Ctrl still counts.
        input.BeginFrame();
        for (const auto& [key, down] : c.ThisFrame) {
            input.InjectKey(key, down);
        }
        EXPECT_EQ(UndoKeyPressed(input), c.Undoes) << c.Name;
    }
}

}  // namespace
}  // namespace game
