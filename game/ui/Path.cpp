/*
 * Turns dotted text into a window name and an element name, or throws.
 */
#include "game/ui/Path.h"

#include <stdexcept>
#include <vector>

namespace game {

Path::Path(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t stop = text.find('.', start);
        const std::size_t end = stop == std::string_view::npos ? text.size() : stop;
        // Skipping empty pieces means "Menu..Play" still gives Menu and Play, while "Menu" alone
        // leaves one piece and throws.
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    if (pieces.size() != 2) {
        throw std::invalid_argument("[Path] Path to element not correct: " + std::string(text));
    }
    Window = std::string(pieces[0]);
    Element = std::string(pieces[1]);
}

}  // namespace game
