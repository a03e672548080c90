#pragma once
// What a controller and a collection need of a view: show and hide it, place it among its
// siblings, move it under another node, list its elements, destroy it.

#include <vector>

#include "game/ui/IUiElement.h"

namespace engine {
class Transform;
}

namespace game {

class IUiView {
public:
    virtual ~IUiView() = default;
    virtual bool IsShow() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Every element on the view's object and its active descendants.
    virtual std::vector<IUiElement*> GetUiElements() const = 0;
    /// Stacks the view among its siblings: 0 = drawn above all of them, 1 = directly below, ...
    virtual void SetOrder(int order) = 0;
    /// Moves the view under parent (null: the scene's root), keeping its local placement.
    virtual void SetParent(engine::Transform* parent) = 0;
    /// Destroys the view's object (at the end of the frame).
    virtual void Destroy() = 0;
};

}  // namespace game
