/*
 * Implements the shared behaviour of components: copying, switching on and off, visiting
 * references, and reading colour fields from JSON. SetEnabled records the flag and leaves the live
 * or dead transition to the scene runtime.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

// _gameObject, _awoken, _started and _live are left at their defaults, so a copy of a running
// component starts detached and not yet awake.
Component::Component(const Component& other)
    : Object(other), _enabled(other._enabled), _wantsUpdate(other._wantsUpdate) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // The null test must come first, as the last test reads the object. In these cases only the
    // flag changes.
    if (_gameObject == nullptr || !_awoken || !_gameObject->_lifeOn) {
        return;
    }
    SceneRuntime& runtime = _gameObject->GetScene().Runtime();
    if (enabled) {
        runtime.OnBecameLive(*this);
    } else {
        runtime.OnBecameDead(*this);
    }
}

void Component::VisitReferences(ReferenceVisitor& visitor) {
    for (const FieldInfo& field : Type().Fields) {
        if (field.Visit) {
            field.Visit(*this, visitor);
        }
    }
}

void FieldTraits<Color>::Read(Color& field, const nlohmann::json& v, FieldReadContext& ctx) {
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        const bool hex = text.size() == 7 || text.size() == 9;
        // Checking every digit first matters because std::stoi would accept a half-valid pair such
        // as "1g" as 1.
        if (!hex || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + v.dump());
        }
        // Reads two hex digits: "#ff8000" gives 255, 128, 0, and alpha defaults to 255.
        auto channel = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16); };
        field = Color::FromRgba8(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 255);
        return;
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        ctx.Fail("expected a colour [r, g, b] or [r, g, b, a], got " + v.dump());
    }
    const auto f = detail::ReadFloats(v, v.size(), ctx);
    field = {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

}  // namespace engine
