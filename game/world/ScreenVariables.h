#pragma once
// A level scene's named points and named values, edited in the scene ("ScreenVariables" in
// scene files); the world's installer hands it to the systems that place the camera.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class ScreenVariables : public engine::ComponentT<ScreenVariables> {
public:
    static constexpr std::string_view TypeName = "ScreenVariables";

    struct Point {
        std::string Key;
        /// Its world position and rotation are used.
        engine::Ref<engine::Transform> Transform;
        static void Describe(engine::RecordBuilder<Point>& r) {
            r.Field("Key", &Point::Key).Field("Transform", &Point::Transform);
        }
    };
    struct FloatValue {
        std::string Key;
        float Value = 0.0f;
        static void Describe(engine::RecordBuilder<FloatValue>& r) {
            r.Field("Key", &FloatValue::Key).Field("Value", &FloatValue::Value);
        }
    };

    static void Describe(engine::TypeBuilder<ScreenVariables>& t) {
        t.Field("points", &ScreenVariables::points).Field("values", &ScreenVariables::values);
    }

    /// The transform of the first point whose key is key (exact, case-sensitive). Throws when
    /// there is none or its object is gone.
    engine::Transform& GetPoint(std::string_view key) const;
    /// The value of the first value whose key is key. Throws when there is none.
    float GetFloatValue(std::string_view key) const;

    std::vector<Point> points;
    std::vector<FloatValue> values;
};

}  // namespace game
