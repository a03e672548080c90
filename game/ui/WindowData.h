#pragma once
// The elements of one window by name, taken when the window became active.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/ElementData.h"
#include "game/ui/IUiElement.h"

namespace game {

class WindowData {
public:
    /// Enters every element under its Name; throws for two elements of the same name.
    WindowData(std::string name, const std::vector<IUiElement*>& elements);

    const std::string& Name() const { return _name; }
    /// The element stored under name; throws when there is none.
    IUiElement& GetElement(std::string_view name) const;
    /// The element stored under name, or null.
    IUiElement* FindElement(std::string_view name) const;
    std::size_t Count() const { return _elements.size(); }

private:
    std::string _name;
    std::map<std::string, ElementData, std::less<>> _elements;
};

}  // namespace game
