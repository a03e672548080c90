#pragma once
// A view that wants to hear about the pause implements this; GamePauseSystem calls it.

namespace game {

class IPause {
public:
    virtual ~IPause() = default;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
};

}  // namespace game
