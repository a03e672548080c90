#pragma once
// An axis-aligned rectangle from its bottom-left corner: a camera's viewport in normalised (0..1)
// or pixel units.

#include "engine/core/Vector2.h"
#include "engine/scene/ComponentType.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const Rect&) const = default;
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }

    /// In files: {"x": 0, "y": 0, "width": 1, "height": 1}.
    static void Describe(RecordBuilder<Rect>& r) {
        r.Field("x", &Rect::x).Field("y", &Rect::y);
        r.Field("width", &Rect::width).Field("height", &Rect::height);
    }
};

}  // namespace engine
