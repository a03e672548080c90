#pragma once
// How a mesh's surface looks: a colour, lit with soft shading or flat (unlit), plus an emitted
// glow and a rim light that lifts silhouettes off dark backgrounds. Colours are in display (sRGB)
// values, as picked in a colour chooser; shading happens in linear light.

#include "engine/core/Color.h"
#include "engine/scene/ComponentType.h"

namespace engine {

struct Material {
    /// Surface colour; alpha below 1 draws the mesh see-through, after the opaque ones.
    Color color{0.8f, 0.8f, 0.8f, 1.0f};
    /// Lit by the scene's lights and ambient; unlit draws color as it is.
    bool lit = true;
    /// Added after lighting; black for none.
    Color emission = Color::Black();
    /// Strength of the rim light at grazing angles, 0..1.
    float rim = 0.35f;
    /// Strength of the soft highlight, 0..1.
    float specular = 0.2f;

    /// An unlit material of one colour.
    static Material Unlit(Color c) {
        Material m;
        m.color = c;
        m.lit = false;
        return m;
    }
    /// A lit material of one colour with the default shading.
    static Material Lit(Color c) {
        Material m;
        m.color = c;
        return m;
    }

    /// In files: {"color": "#d24b3c", "lit": true, "emission": [0, 0, 0], "rim": 0.35,
    /// "specular": 0.2}; every member is optional.
    static void Describe(RecordBuilder<Material>& r) {
        r.Field("color", &Material::color).Field("lit", &Material::lit);
        r.Field("emission", &Material::emission).Field("rim", &Material::rim);
        r.Field("specular", &Material::specular);
    }
};

}  // namespace engine
