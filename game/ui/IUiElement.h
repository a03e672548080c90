#pragma once
// A named part of a view that can be addressed from outside the window by a text path
// ("MainMenu.PlayGame"): highlighted, reset, or identified by its object's identity number.

#include <string>

namespace game {

class IUiElement {
public:
    virtual ~IUiElement() = default;
    virtual std::string Name() const = 0;
    /// The identity number of the element's scene object, usable as an input-filter entry.
    virtual int Id() const = 0;
    virtual void Highlight() = 0;
    virtual void Reset() = 0;
};

}  // namespace game
