/*
 * Looks up scene-edited points and values by key with linear scans, throwing instead of returning
 * a default.
 */
#include "game/world/ScreenVariables.h"

#include <stdexcept>
#include <string>

namespace game {

engine::Transform& ScreenVariables::GetPoint(std::string_view key) const {
    for (const Point& point : points) {
        if (point.Key == key) {
            // The first matching key decides: if its object is gone the lookup throws, even when a
            // later point has the same key and a live transform.
            if (engine::Transform* transform = point.Transform.Get()) {
                return *transform;
            }
            throw std::runtime_error("ScreenVariables: the point \"" + std::string(key) +
                                     "\" names no object (it is missing or was destroyed); set "
                                     "its Transform in the level scene");
        }
    }
    throw std::runtime_error("No position on scene with key " + std::string(key) + " was found!");
}

float ScreenVariables::GetFloatValue(std::string_view key) const {
    for (const FloatValue& value : values) {
        // A stored 0 is returned like any other value, since absence is reported only by the
        // exception.
        if (value.Key == key) {
            return value.Value;
        }
    }
    // The same wording for both lists, as level designers know it.
    throw std::runtime_error("No position on scene with key " + std::string(key) + " was found!");
}

}  // namespace game
