#pragma once
// A view that a keyed collection files under its own key.

namespace game {

template <typename TKey>
class IUniqueView {
public:
    virtual ~IUniqueView() = default;
    virtual TKey Key() const = 0;
};

}  // namespace game
