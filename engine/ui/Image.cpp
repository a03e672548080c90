/*
 * Sets up an image's look and rejects corner radii and outline widths that are not zero or more.
 */
#include "engine/ui/Image.h"

#include <stdexcept>
#include <string>

namespace engine {

// Goes through SetCornerRadius, so a bad radius throws from the constructor as well.
Image::Image(Color color, EImageKind kind, float cornerRadius) : _kind(kind) {
    SetColor(color);
    SetCornerRadius(cornerRadius);
}

void Image::SetCornerRadius(float radius) {
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected too.
    if (!(radius >= 0.0f)) {
        throw std::invalid_argument("An image's corner radius cannot be negative; got " +
                                    std::to_string(radius) + ".");
    }
    _cornerRadius = radius;
}

void Image::SetOutlineWidth(float width) {
    if (!(width >= 0.0f)) {
        throw std::invalid_argument("An image's outline width cannot be negative; got " +
                                    std::to_string(width) + ".");
    }
    _outlineWidth = width;
}

void Image::SetSprite(std::string name) {
    _sprite = std::move(name);
}

}  // namespace engine
