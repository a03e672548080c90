#pragma once
// The address of an element: "<window name>.<element name>".

#include <string>
#include <string_view>

namespace game {

struct Path {
    /// Splits text at every full stop, dropping empty pieces; exactly two must remain, else it
    /// throws "[Path] Path to element not correct: <text>".
    explicit Path(std::string_view text);

    std::string Window;
    std::string Element;
};

}  // namespace game
