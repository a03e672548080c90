#pragma once
// The look shared by every camera: ambient light, the sky gradient, and the fallback sun used when
// a scene has no Light. Colours are display (sRGB) values. The defaults give a soft dusk look
// that reads well on a phone.

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

struct RenderSettings {
    /// Ambient light from above and from below; surfaces blend between them by their normal.
    Color AmbientSky = Color::FromRgba8(150, 165, 195);
    Color AmbientGround = Color::FromRgba8(80, 70, 66);
    /// The Skybox clear: colours straight up, at the horizon and straight down.
    Color SkyZenith = Color::FromRgba8(46, 86, 150);
    Color SkyHorizon = Color::FromRgba8(178, 200, 222);
    Color SkyGround = Color::FromRgba8(92, 96, 104);
    /// Rim light colour (the material says how strong).
    Color RimColor = Color::FromRgba8(210, 225, 255);
    /// The sun of scenes without a Light: its colour, intensity and the direction it shines in.
    Color FallbackLightColor = Color::FromRgba8(255, 244, 229);
    float FallbackLightIntensity = 1.0f;
    Vector3 FallbackLightDirection = Vector3(0.35f, -0.75f, 0.55f);
    /// Thinnest a line or trail is drawn, in pixels, however far away it is.
    float MinLineWidthPixels = 1.5f;
    /// Multisampling: 4 samples when the GL has them (1 turns it off).
    int MsaaSamples = 4;
};

}  // namespace engine
