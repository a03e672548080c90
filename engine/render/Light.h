#pragma once
// A directional light, like the sun: it shines along its transform's forward with a colour and an
// intensity, from infinitely far away. The ambient light around it is a renderer setting
// (RenderSettings), shared by every camera.

#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public ComponentT<Light> {
public:
    static constexpr std::string_view TypeName = "Light";
    static void Describe(TypeBuilder<Light>& t) {
        t.Field("color", &Light::_color);
        t.Field("intensity", &Light::_intensity);
    }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// Multiplies the colour; 1 is a bright sunny day.
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }

private:
    Color _color = Color::FromRgba8(255, 244, 229);
    float _intensity = 1.0f;
};

}  // namespace engine
