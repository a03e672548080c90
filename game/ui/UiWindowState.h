#pragma once
// The state a whole window is put into. Only the three shared instances exist, so a state is
// compared and passed by identity.

namespace game {

class UiWindowState {
public:
    static const UiWindowState IsActiveAndFocus;
    static const UiWindowState IsActiveNotFocus;
    static const UiWindowState NotActiveNotFocus;

    UiWindowState(const UiWindowState&) = delete;
    UiWindowState& operator=(const UiWindowState&) = delete;

    bool IsActive() const { return _isActive; }
    bool InFocus() const { return _inFocus; }

private:
    constexpr UiWindowState(bool isActive, bool inFocus) : _isActive(isActive), _inFocus(inFocus) {}

    bool _isActive;
    bool _inFocus;
};

}  // namespace game
