#pragma once
// The base of everything a canvas draws (images, texts): a colour with opacity, whether the
// pointer can hit it, and a tint that selectables and fades lay over the colour without changing
// it. What is drawn is colour x tint, times the opacity of the canvas groups above.

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    ~Graphic() override;

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// False lets the pointer pass through this graphic (it is still drawn).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    /// The tint over the colour (white: none); transitions of selectables drive it.
    Color Tint() const { return _tint; }
    void SetTint(Color tint);
    /// Fades the tint to target over duration seconds of real time (0: at once). Without
    /// useAlpha the tint's opacity stays; without useRgb its colour stays. With no tween
    /// service on the runtime the tint is set at once.
    void CrossFadeColor(Color target, float duration, bool useAlpha, bool useRgb = true);
    /// Fades the tint's opacity to alpha over duration seconds of real time.
    void CrossFadeAlpha(float alpha, float duration);

    /// The object's RectTransform (every graphic needs one; Awake adds it when missing).
    RectTransform& GetRectTransform() const;
    /// The nearest enabled canvas on this object or above it, or null.
    Canvas* GetCanvas() const;
    /// colour x tint x the canvas groups' opacity: what the renderer draws with.
    Color DrawColor() const;

    /// Whether a screen point (pixels) lies on the graphic: inside its rectangle by default.
    virtual bool ContainsScreenPoint(Vector2 screenPoint) const;

protected:
    Graphic() = default;
    Graphic(const Graphic& other);

    template <typename D>
    static void DescribeGraphic(TypeBuilder<D>& t) {
        t.Field("color", &Graphic::_color);
        t.Field("raycastTarget", &Graphic::_raycastTarget);
    }

    void Awake() override;
    void OnDisable() override;

private:
    void StartTintTween(Color target, float duration);
    void StopTintTween();

    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _tint = Color::White();
};

}  // namespace engine
