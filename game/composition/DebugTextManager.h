#pragma once
// Named lines of text for the screen, for values a developer wants to watch while playing (the
// frame time, the stage). Lines keep the order their keys were first set in; DebugTextRenderer
// shows them in a corner of the screen.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DebugTextManager {
public:
    struct Line {
        std::string Key;
        std::string Text;
    };

    /// Shows text under key: a new key goes last, a known key keeps its place and takes the text.
    void Set(std::string_view key, std::string_view text);
    /// Takes the line of key away, the others keep their order; false when there was none.
    bool Remove(std::string_view key);
    /// Takes every line away.
    void Clear();

    /// The text shown under key, or null when there is none.
    const std::string* Find(std::string_view key) const;
    /// In the order their keys were first set.
    const std::vector<Line>& Lines() const { return _lines; }
    /// Grows with every change of the lines and only then, so that a view redraws only when it
    /// has something new to show.
    std::uint64_t Version() const { return _version; }

private:
    std::vector<Line>::iterator FindLine(std::string_view key);

    std::vector<Line> _lines;
    std::uint64_t _version = 0;
};

}  // namespace game
