/*
 * Keeps the points of a line and gives them out in world space on request. Access to a single
 * point goes through CheckIndex, so a bad index throws instead of reading outside the list.
 * SetPositionCount has to make room before SetPosition can fill a new point.
 */
#include "engine/render/LineRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Field("positions", &LineRenderer::_positions);
    t.Field("startWidth", &LineRenderer::_startWidth);
    t.Field("endWidth", &LineRenderer::_endWidth);
    t.Field("startColor", &LineRenderer::_startColor);
    t.Field("endColor", &LineRenderer::_endColor);
    t.Field("useWorldSpace", &LineRenderer::_useWorldSpace);
    t.Field("shading", &LineRenderer::_shading);
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        throw std::invalid_argument("A line cannot have " + std::to_string(count) +
                                    " points; use 0 or more (ropes use 2).");
    }
    // Growing keeps the present points; shrinking drops them from the end.
    _positions.resize(static_cast<std::size_t>(count));
}

void LineRenderer::CheckIndex(int index) const {
    if (index < 0 || index >= PositionCount()) {
        // The object's path is added only when there is an object, since a line can exist without
        // one.
        const std::string where = HasGameObject() ? " on \"" + GetGameObject().Path() + "\"" : "";
        throw std::out_of_range("The line" + where + " has " + std::to_string(PositionCount()) +
                                " points, so there is no point " + std::to_string(index) +
                                "; call SetPositionCount first.");
    }
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    CheckIndex(index);
    _positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index);
    return _positions[static_cast<std::size_t>(index)];
}

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    // The condition groups as (world space or no object). A local-space line without an object has
    // no transform to apply, so its points come back as stored.
    return _useWorldSpace || !HasGameObject() ? p : GetTransform().TransformPoint(p);
}

}  // namespace engine
