#pragma once
// A UI object that the level's start-up object starts, rather than the scope itself: it is
// initialised together with the others when the level's windows are ready.

namespace game {

class IUiInitializable {
public:
    virtual ~IUiInitializable() = default;
    /// Registers the object's handlers; called once by the level's start-up object.
    virtual void Initialize() = 0;
};

}  // namespace game
