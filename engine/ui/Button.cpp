/*
 * Turns left clicks and submits into presses that invoke _onClick while the button is active and
 * interactable. OnSubmit also shows the pressed state and queues a tween sequence that later
 * restores the current one. That sequence is targeted at the address of _onClick, the key
 * StopSubmitHold uses to kill it on a new submit or on disable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "kit/tween/TweenManager.h"

namespace engine {

namespace {

kit::tween::TweenManager* TweensOf(const Component& c) {
    return c.GetGameObject().GetScene().Runtime().GetService<kit::tween::TweenManager>();
}

}  // namespace

// Only the base is copied; _onClick is default-constructed, so the copy starts with a fresh event.
Button::Button(const Button& other) : DerivedComponent(other) {}

Button::~Button() = default;

void Button::Press() {
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != EInputButton::Left) {
        return;
    }
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // The click may have switched the button off (its window closed).
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    DoStateTransition(ESelectionState::Pressed, false);
    // A repeated submit drops the pending restore, so the pressed tint lasts a full fade from the
    // latest one.
    StopSubmitHold();
    kit::tween::TweenManager* tweens = TweensOf(*this);
    const float hold = Colors().FadeDuration;
    if (tweens == nullptr || hold <= 0.0f) {
        DoStateTransition(CurrentSelectionState(), false);
        return;
    }
    Ref<Button> self = this;
    tweens->CreateSequence()
        .AppendInterval(hold)
        .AppendCallback([self] {
            if (Button* b = self.Get(); b != nullptr && b->IsActive()) {
                b->DoStateTransition(b->CurrentSelectionState(), false);
            }
        })
        .SetTarget(&_onClick);
}

void Button::StopSubmitHold() {
    if (kit::tween::TweenManager* tweens = TweensOf(*this)) {
        tweens->KillTweensOf(&_onClick);
    }
}

void Button::OnDisable() {
    StopSubmitHold();
    Selectable::OnDisable();
}

}  // namespace engine
