#pragma once
// A hit tester: finds what lies under a pointer on the piece of the UI it covers (a canvas). The
// event system asks every enabled one each frame and sorts their hits front to back. Game code
// replaces a canvas's hit tester by putting its own component on the canvas instead of (or
// derived from) the GraphicRaycaster.

#include <vector>

#include "engine/ui/EventData.h"

namespace engine {

class Camera;

class IRaycaster {
public:
    virtual ~IRaycaster() = default;
    /// Appends the hits of the pointer at eventData.Position to results.
    virtual void Raycast(const PointerEventData& eventData,
                         std::vector<RaycastResult>& results) = 0;
    /// The camera the hits are reported with; null for overlay canvases.
    virtual Camera* EventCamera() const = 0;
};

}  // namespace engine
