/*
 * Guards the label sizes that must stay positive, throwing before the assignment so that a
 * rejected value leaves the old one in place.
 */
#include "engine/ui/Text.h"

#include <stdexcept>
#include <string>

namespace engine {

Text::Text(std::string text, float fontSize, Color color) : _text(std::move(text)) {
    SetFontSize(fontSize);
    SetColor(color);
}

void Text::SetFontSize(float size) {
    // The negated comparison also rejects NaN, which size <= 0 would let through.
    if (!(size > 0.0f)) {
        throw std::invalid_argument("A text's font size must be positive; got " +
                                    std::to_string(size) + ".");
    }
    _fontSize = size;
}

void Text::SetLineSpacing(float spacing) {
    if (!(spacing > 0.0f)) {
        throw std::invalid_argument("A text's line spacing must be positive; got " +
                                    std::to_string(spacing) + ".");
    }
    _lineSpacing = spacing;
}

}  // namespace engine
