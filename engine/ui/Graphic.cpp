/*
 * Keeps a graphic's colour and its separate tint, and animates the tint through the runtime's
 * tween service. SetTint and both cross-fades first stop a running tint tween, so at most one
 * writes the tint at a time. DrawColor multiplies colour, tint and canvas group opacity only when
 * asked, so none of them overwrites another.
 */
#include "engine/ui/Graphic.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "kit/tween/TweenManager.h"

namespace engine {

namespace {

// Null both for a component not yet on an object and for a runtime without the service; callers
// treat the two alike.
kit::tween::TweenManager* TweensOf(const Component& c) {
    return c.HasGameObject()
               ? c.GetGameObject().GetScene().Runtime().GetService<kit::tween::TweenManager>()
               : nullptr;
}

}  // namespace

// The tint is left out on purpose of the copy list, so a copy starts with a white tint and no
// fade, even if the source is in the middle of one.
Graphic::Graphic(const Graphic& other)
    : Component(other), _color(other._color), _raycastTarget(other._raycastTarget) {}

Graphic::~Graphic() = default;

void Graphic::Awake() {
    RequireRectTransform(GetGameObject());
}

// A fade cut short here leaves the tint at the value it had reached.
void Graphic::OnDisable() {
    StopTintTween();
}

void Graphic::SetTint(Color tint) {
    StopTintTween();
    _tint = tint;
}

void Graphic::CrossFadeColor(Color target, float duration, bool useAlpha, bool useRgb) {
    if (!useAlpha && !useRgb) {
        return;
    }
    Color goal = target;
    // Channels not being faded take their current tint value: with only alpha faded to 0.2, a tint
    // of (1, 0, 0, 1) gets the goal (1, 0, 0, 0.2).
    if (!useRgb) {
        goal = _tint.WithAlpha(target.a);
    }
    if (!useAlpha) {
        goal.a = _tint.a;
    }
    // Already at the goal, but a running fade would still carry the tint away from it, so it is
    // stopped.
    if (goal == _tint) {
        StopTintTween();
        return;
    }
    StartTintTween(goal, duration);
}

void Graphic::CrossFadeAlpha(float alpha, float duration) {
    CrossFadeColor(Color::White().WithAlpha(alpha), duration, true, false);
}

void Graphic::StartTintTween(Color target, float duration) {
    StopTintTween();
    kit::tween::TweenManager* tweens = TweensOf(*this);
    // A disabled or inactive graphic jumps straight to the target.
    if (duration <= 0.0f || tweens == nullptr || !IsActiveAndEnabled()) {
        _tint = target;
        return;
    }
    // The tween may outlive the graphic, so both callbacks go through a Ref and check it instead
    // of capturing this.
    Ref<Graphic> ref = this;
    // The tint's own address is the tween's target, so that fades of the colour (which target
    // the graphic) and tint transitions never stop each other.
    tweens
        ->To(
            &_tint, [ref] { return ref ? ref->_tint : Color::White(); },
            [ref](Color c) {
                if (Graphic* g = ref.Get()) {
                    g->_tint = c;
                }
            },
            target, duration)
        .SetEase(kit::tween::EEase::Linear);
}

void Graphic::StopTintTween() {
    if (kit::tween::TweenManager* tweens = TweensOf(*this)) {
        tweens->KillTweensOf(&_tint);
    }
}

// Looked up on each call; throws std::logic_error rather than returning null.
RectTransform& Graphic::GetRectTransform() const {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        throw std::logic_error("The graphic on \"" + GetGameObject().Path() +
                               "\" has no RectTransform; UI objects need one (add it before the "
                               "graphic, or let the graphic's Awake add it).");
    }
    return *rect;
}

Canvas* Graphic::GetCanvas() const {
    return HasGameObject() ? Canvas::Find(GetGameObject()) : nullptr;
}

// Opacities multiply: colour 0.8, tint 0.5 and groups 0.5 give 0.2.
Color Graphic::DrawColor() const {
    const float groups = HasGameObject() ? CanvasGroup::EffectiveAlpha(GetGameObject()) : 1.0f;
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b,
            _color.a * _tint.a * groups};
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint);
}

}  // namespace engine
