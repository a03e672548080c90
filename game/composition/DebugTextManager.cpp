/*
 * Keeps keyed strings in a vector and searches it from the front for each call, so the order of
 * the lines is simply the order of insertion. A call that changes something ends by raising
 * _version once, and a call that changes nothing returns before that step.
 */
#include "game/composition/DebugTextManager.h"

#include <algorithm>

namespace game {

std::vector<DebugTextManager::Line>::iterator DebugTextManager::FindLine(std::string_view key) {
    return std::find_if(_lines.begin(), _lines.end(),
                        [key](const Line& line) { return line.Key == key; });
}

void DebugTextManager::Set(std::string_view key, std::string_view text) {
    const auto it = FindLine(key);
    if (it == _lines.end()) {
        _lines.push_back(Line{std::string(key), std::string(text)});
    } else if (it->Text != text) {
        // Assigning keeps the string's buffer: a value rewritten every frame allocates nothing.
        it->Text.assign(text);
    } else {
        return;
    }
    ++_version;
}

bool DebugTextManager::Remove(std::string_view key) {
    const auto it = FindLine(key);
    if (it == _lines.end()) {
        return false;
    }
    _lines.erase(it);
    ++_version;
    return true;
}

void DebugTextManager::Clear() {
    if (_lines.empty()) {
        return;
    }
    _lines.clear();
    ++_version;
}

const std::string* DebugTextManager::Find(std::string_view key) const {
    const auto it = std::find_if(_lines.begin(), _lines.end(),
                                 [key](const Line& line) { return line.Key == key; });
    // The pointer aims into the vector's own element, so adding a key, Remove or Clear can leave
    // it dangling.
    return it != _lines.end() ? &it->Text : nullptr;
}

}  // namespace game
