#pragma once
// A step whose progress counts towards the loading progress of its chain.

namespace game {

class IProgressable {
public:
    virtual ~IProgressable() = default;
    /// 0 (not started) to 1 (done).
    virtual float Progress() const = 0;
};

}  // namespace game
