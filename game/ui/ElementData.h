#pragma once
// One entry of a window's element map: the element and the name it had when it was entered.

#include <string>

#include "game/ui/IUiElement.h"

namespace game {

struct ElementData {
    explicit ElementData(IUiElement& element) : Name(element.Name()), Element(&element) {}

    std::string Name;
    IUiElement* Element = nullptr;
};

}  // namespace game
