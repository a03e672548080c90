#pragma once
// Finds UI elements on the screen by name, for input files that tap an element rather than a
// point (InputScript's "tap"): the file then keeps working when the layout moves.
//
// An element is visible when its object is active in the hierarchy, has a RectTransform, lies
// under an enabled Canvas with a RectTransform on every object between them (what the canvases
// draw), and its centre falls inside its canvas's area on the screen (the camera's viewport for
// a ScreenSpaceCamera canvas, the screen for an overlay), where the event system can hit it.
// When several visible elements share the name, the one drawn on top wins: the last in draw
// order, that is the highest canvas in the canvas order, and inside one canvas the last in
// hierarchy order.

#include <optional>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/input/InputScript.h"

namespace engine {

class SceneRuntime;

class UiLocator {
public:
    /// The centre of the visible element named name in screen pixels (origin at the
    /// bottom-left), the point the event system hit-tests; nothing when none is visible. Walks
    /// every object of the runtime's scenes, so it is meant for the frames that tap.
    static std::optional<Vector2> ScreenCentreOf(SceneRuntime& runtime, std::string_view name);
    /// ScreenCentreOf bound to runtime, for InputScript::Feed; runtime must outlive it.
    static InputScript::TargetLocator For(SceneRuntime& runtime);
};

}  // namespace engine
