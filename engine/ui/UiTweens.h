#pragma once
// Tweens of UI components: each belongs to its component (TweenManager::KillTweensOf(&c) or
// DOKill stops it) and does nothing once the component is destroyed. Like
// engine/scene/TransformTweens.h, with the tweening default ease unless SetEase says otherwise.

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "kit/tween/TweenManager.h"

namespace engine {

namespace detail {

template <typename C, typename Get, typename Set, typename V>
kit::tween::Tween UiTween(kit::tween::TweenManager& tweens, C& component, Get get, Set set, V end,
                          float duration) {
    Ref<C> ref = &component;
    return tweens.To(
        static_cast<const void*>(static_cast<const Component*>(&component)),
        [ref, get] { return ref ? get(*ref) : V{}; },
        [ref, set](V v) {
            if (C* c = ref.Get()) {
                set(*c, v);
            }
        },
        end, duration);
}

}  // namespace detail

/// Fades the group's opacity to alpha (0..1) over duration seconds.
inline kit::tween::Tween DOFade(kit::tween::TweenManager& tweens, CanvasGroup& group, float alpha,
                                float duration) {
    return detail::UiTween(
        tweens, group, [](CanvasGroup& g) { return g.Alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); }, alpha, duration);
}

/// Fades the graphic's colour opacity to alpha over duration seconds.
inline kit::tween::Tween DOFade(kit::tween::TweenManager& tweens, Graphic& graphic, float alpha,
                                float duration) {
    return detail::UiTween(
        tweens, graphic, [](Graphic& g) { return g.GetColor().a; },
        [](Graphic& g, float a) { g.SetColor(g.GetColor().WithAlpha(a)); }, alpha, duration);
}

/// Blends the graphic's colour (opacity too) to color over duration seconds.
inline kit::tween::Tween DOColor(kit::tween::TweenManager& tweens, Graphic& graphic, Color color,
                                 float duration) {
    return detail::UiTween(
        tweens, graphic, [](Graphic& g) { return g.GetColor(); },
        [](Graphic& g, Color c) { g.SetColor(c); }, color, duration);
}

/// Moves the anchored position to end over duration seconds.
inline kit::tween::Tween DOAnchorPos(kit::tween::TweenManager& tweens, RectTransform& rect,
                                     Vector2 end, float duration) {
    return detail::UiTween(
        tweens, rect, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vector2 p) { r.SetAnchoredPosition(p); }, end, duration);
}

/// Moves the anchored position's x to end; y stays free for others to move.
inline kit::tween::Tween DOAnchorPosX(kit::tween::TweenManager& tweens, RectTransform& rect,
                                      float end, float duration) {
    return detail::UiTween(
        tweens, rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float x) {
            r.SetAnchoredPosition({x, r.AnchoredPosition().y});
        },
        end, duration);
}

/// Moves the anchored position's y to end; x stays free for others to move.
inline kit::tween::Tween DOAnchorPosY(kit::tween::TweenManager& tweens, RectTransform& rect,
                                      float end, float duration) {
    return detail::UiTween(
        tweens, rect, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float y) {
            r.SetAnchoredPosition({r.AnchoredPosition().x, y});
        },
        end, duration);
}

/// Resizes the size delta to end over duration seconds.
inline kit::tween::Tween DOSizeDelta(kit::tween::TweenManager& tweens, RectTransform& rect,
                                     Vector2 end, float duration) {
    return detail::UiTween(
        tweens, rect, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, Vector2 s) { r.SetSizeDelta(s); }, end, duration);
}

/// Scrolls to the normalised position end (both axes) over duration seconds.
inline kit::tween::Tween DONormalizedPos(kit::tween::TweenManager& tweens, ScrollRect& scroll,
                                         Vector2 end, float duration) {
    return detail::UiTween(
        tweens, scroll, [](ScrollRect& s) { return s.NormalizedPosition(); },
        [](ScrollRect& s, Vector2 p) { s.SetNormalizedPosition(p); }, end, duration);
}

/// Scrolls the horizontal normalised position to end over duration seconds.
inline kit::tween::Tween DOHorizontalNormalizedPos(kit::tween::TweenManager& tweens,
                                                   ScrollRect& scroll, float end, float duration) {
    return detail::UiTween(
        tweens, scroll, [](ScrollRect& s) { return s.HorizontalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.SetHorizontalNormalizedPosition(v); }, end, duration);
}

/// Scrolls the vertical normalised position to end over duration seconds.
inline kit::tween::Tween DOVerticalNormalizedPos(kit::tween::TweenManager& tweens,
                                                 ScrollRect& scroll, float end, float duration) {
    return detail::UiTween(
        tweens, scroll, [](ScrollRect& s) { return s.VerticalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(v); }, end, duration);
}

/// Kills every tween of the component without completing it; returns how many.
inline int DOKill(kit::tween::TweenManager& tweens, const Component& component) {
    return tweens.KillTweensOf(&component);
}

}  // namespace engine
