#pragma once
// Clips everything below it to its own rectangle, in drawing and in hit testing: the viewport of
// a scroll view. Masks inside masks clip to the overlap. The rectangle is taken axis-aligned in
// screen pixels, so a rotated mask clips to its bounding box.

#include <string_view>

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class RectMask2D : public ComponentT<RectMask2D> {
public:
    static constexpr std::string_view TypeName = "RectMask2D";

    /// The clip rectangle in screen pixels.
    Rect ScreenRect() const;
    /// The clip of every enabled mask on object and above it; false when none clips it.
    static bool FindClip(const GameObject& object, Rect& clip);

protected:
    void Awake() override;
};

/// The overlap of two rectangles (empty, width or height 0, when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine
