#pragma once
// An area marker for level scenes ("QuadArea" in scene files): two opposite corners and the
// colour of the wire box an editor would draw for it. It has no effect while the game runs.

#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class QuadArea : public engine::ComponentT<QuadArea> {
public:
    static constexpr std::string_view TypeName = "QuadArea";
    static void Describe(engine::TypeBuilder<QuadArea>& t) {
        t.Field("point1", &QuadArea::point1).Field("point2", &QuadArea::point2);
        t.Field("gizmoColor", &QuadArea::gizmoColor);
    }

    struct WireBox {
        engine::Vector3 Center;
        engine::Vector3 Size;
    };

    /// The box an editor would draw: centred between the corners, 1 unit high, as wide and deep
    /// as the corners are apart. Empty when a corner is missing.
    std::optional<WireBox> GizmoBox() const {
        const engine::Transform* first = point1.Get();
        const engine::Transform* second = point2.Get();
        if (first == nullptr || second == nullptr) {
            return std::nullopt;
        }
        const engine::Vector3 a = first->Position();
        const engine::Vector3 center = (a + second->Position()) * 0.5f;
        const float width = 2.0f * std::fabs(a.x - center.x);
        const float depth = 2.0f * std::fabs(a.z - center.z);
        return WireBox{center, {width, 1.0f, depth}};
    }

    engine::Ref<engine::Transform> point1;
    engine::Ref<engine::Transform> point2;
    engine::Color gizmoColor = engine::Color::White();
};

}  // namespace game
