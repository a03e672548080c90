#pragma once
// The two game signals that the project declares but nothing in the game fires yet: a hook for a
// score screen and one for hiding the HUD's buttons (a tutorial, a cut scene).

namespace game {

struct SignalScoreOpen {};

struct SignalMakeHudButtonsVisible {
    bool Visible = false;
};

}  // namespace game
