/*
 * Indexes a window's elements by name once, in the constructor, and answers lookups from that
 * table. A null or duplicate element aborts construction, so each stored name leads to one
 * element.
 */
#include "game/ui/WindowData.h"

#include <stdexcept>

namespace game {

WindowData::WindowData(std::string name, const std::vector<IUiElement*>& elements)
    : _name(std::move(name)) {
    for (IUiElement* element : elements) {
        if (element == nullptr) {
            throw std::invalid_argument("[WindowData] Window \"" + _name +
                                        "\" was given a null element; pass live elements only");
        }
        ElementData data(*element);
        // The key is a separate copy because data, with its Name inside, is moved into the map by
        // the same call.
        std::string key = data.Name;
        const bool inserted = _elements.emplace(std::move(key), std::move(data)).second;
        if (!inserted) {
            throw std::invalid_argument("[WindowData] Window \"" + _name +
                                        "\" has two elements named \"" + element->Name() +
                                        "\"; give every element of a window its own name");
        }
    }
}

IUiElement& WindowData::GetElement(std::string_view name) const {
    IUiElement* element = FindElement(name);
    if (element == nullptr) {
        throw std::out_of_range("[WindowData] Window \"" + _name + "\" has no element named \"" +
                                std::string(name) + "\"");
    }
    return *element;
}

IUiElement* WindowData::FindElement(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    const auto it = _elements.find(name);
    return it != _elements.end() ? it->second.Element : nullptr;
}

}  // namespace game
