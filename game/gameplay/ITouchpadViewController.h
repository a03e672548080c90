#pragma once
// The switch of the HUD's touch area: until it is on, pointer-down and pointer-up events of the
// area do not reach the level's world.

namespace game {

class ITouchpadViewController {
public:
    virtual ~ITouchpadViewController() = default;
    /// Lets pointer-down and pointer-up events through (true) or drops them (false).
    virtual void SetActive(bool value) = 0;
};

}  // namespace game
