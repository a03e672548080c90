#pragma once
// A drawn rectangle: a solid colour, a rounded rectangle with smooth (anti-aliased) corners and
// an optional outline, or a sprite (a PNG from <assets>/sprites, stretched over the rectangle and
// multiplied by the colour).

#include <string>
#include <string_view>

#include "engine/render/NamedEnumField.h"
#include "engine/ui/DerivedComponent.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class EImageKind {
    Solid = 0,
    RoundedRect = 1,
    Sprite = 2,
};

template <>
struct EnumNames<EImageKind> {
    static constexpr std::array<std::pair<std::string_view, EImageKind>, 3> Items{{
        {"Solid", EImageKind::Solid},
        {"RoundedRect", EImageKind::RoundedRect},
        {"Sprite", EImageKind::Sprite},
    }};
};
template <>
struct FieldTraits<EImageKind> : NamedEnumTraits<EImageKind> {};

class Image : public DerivedComponent<Image, Graphic> {
public:
    static constexpr std::string_view TypeName = "Image";
    /// In files: color, raycastTarget, kind, cornerRadius, outlineWidth, outlineColor, sprite.
    static void Describe(TypeBuilder<Image>& t) { DescribeImage(t); }
    template <typename D>
    static void DescribeImage(TypeBuilder<D>& t) {
        DescribeGraphic(t);
        t.Field("kind", &Image::_kind);
        t.Field("cornerRadius", &Image::_cornerRadius);
        t.Field("outlineWidth", &Image::_outlineWidth);
        t.Field("outlineColor", &Image::_outlineColor);
        t.Field("sprite", &Image::_sprite);
    }

    Image() = default;
    explicit Image(Color color, EImageKind kind = EImageKind::Solid, float cornerRadius = 0.0f);

    EImageKind Kind() const { return _kind; }
    void SetKind(EImageKind kind) { _kind = kind; }
    /// Corner radius of a RoundedRect in canvas units (>= 0; at most half the shorter side is
    /// used).
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius);
    /// Outline of a RoundedRect, drawn inside its edge, in canvas units (0: none).
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width);
    Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(Color color) { _outlineColor = color; }
    /// Sprite name: <assets>/sprites/<name>.png; drawn when the kind is Sprite.
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name);

private:
    EImageKind _kind = EImageKind::Solid;
    float _cornerRadius = 0.0f;
    float _outlineWidth = 0.0f;
    Color _outlineColor = Color::Black();
    std::string _sprite;
};

}  // namespace engine
