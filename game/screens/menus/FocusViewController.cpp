/*
 * Keeps a list of lifted objects and one dimming image behind them. The first Focus turns the
 * overlay canvas on and fades it in; when the list empties, the image fades out and the canvas is
 * turned off. All dimming goes through FadeDimming, so at most one such fade is live.
 */
#include "game/screens/menus/FocusViewController.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiTweens.h"

namespace game {

FocusViewController::~FocusViewController() {
    // The tween manager outlives the level scope; no dimming callback may reach this object.
    _tweens.KillTweensOf(this);
}

void FocusViewController::Initialize() {
    View->canvas->SetWorldCamera(&_gameCamera);
    // The overlay starts inactive and is switched on by the first Focus.
    View->canvas->GetGameObject().SetActive(false);
}

void FocusViewController::Focus(engine::GameObject& object, std::function<void()> onComplete) {
    if (_inFocusObjects.empty()) {
        View->canvas->GetGameObject().SetActive(true);
        FadeDimming(DimAlpha).OnComplete([onComplete = std::move(onComplete)] {
            if (onComplete) {
                onComplete();
            }
        });
    }
    _inFocusObjects.emplace_back(&object);
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    // Incremented before use: from the initial 1, the first object gets order 2 and the second
    // gets 3, so a later one sorts above an earlier one.
    canvas.SetSortingOrder(++_indexOrder);
    object.AddComponent<engine::GraphicRaycaster>();
}

void FocusViewController::Unfocus(engine::GameObject& object) {
    --_indexOrder;
    // A destroyed object's entry reads as null and cannot match here; UnfocusAll clears such
    // entries.
    const auto it = std::find_if(_inFocusObjects.begin(), _inFocusObjects.end(),
                                 [&object](const auto& ref) { return ref.Get() == &object; });
    // Only what Focus added is taken off: an object that was never lifted keeps its own canvas.
    if (it != _inFocusObjects.end()) {
        engine::SceneRuntime& runtime = object.GetScene().Runtime();
        if (auto* raycaster = object.GetComponent<engine::GraphicRaycaster>()) {
            runtime.Destroy(*raycaster);
        }
        if (auto* canvas = object.GetComponent<engine::Canvas>()) {
            runtime.Destroy(*canvas);
        }
        _inFocusObjects.erase(it);
    }
    FadeOutWhenEmpty();
}

void FocusViewController::UnfocusAll() {
    const std::size_t count = _inFocusObjects.size();
    // Each pass removes the front entry, so the front is read afresh every time. With two objects
    // lifted from the initial state, the order counter goes 3, 2, 1.
    for (std::size_t i = 0; i < count && !_inFocusObjects.empty(); ++i) {
        if (engine::GameObject* object = _inFocusObjects.front().Get()) {
            Unfocus(*object);
        } else {
            // Destroyed while in focus: nothing to take back but its place in the order.
            --_indexOrder;
            _inFocusObjects.erase(_inFocusObjects.begin());
            FadeOutWhenEmpty();
        }
    }
}

void FocusViewController::FadeOutWhenEmpty() {
    if (_inFocusObjects.empty()) {
        // The canvas stays active until the fade ends, or the dimming would vanish at once. A
        // Focus during the fade cancels this callback, so the canvas stays on.
        FadeDimming(0.0f).OnComplete([this] { View->canvas->GetGameObject().SetActive(false); });
    }
}

kit::tween::Tween FocusViewController::FadeDimming(float alpha) {
    // Killing comes first because the new tween gets the same target and would otherwise be killed
    // too.
    _tweens.KillTweensOf(this);
    return engine::DOFade(_tweens, *View->image, alpha, FadeDuration).SetTarget(this);
}

}  // namespace game
