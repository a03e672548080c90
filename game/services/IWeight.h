#pragma once
// Anything that can be picked by weighted chance: the greater the weight, the likelier.

namespace game {

class IWeight {
public:
    virtual ~IWeight() = default;
    /// Relative chance of being picked; 0 is never picked.
    virtual float Weight() const = 0;
};

}  // namespace game
