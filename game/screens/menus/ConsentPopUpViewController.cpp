/*
 * Runs a yes/no question pop-up from the signal that brings its title and callback to the closing
 * of its window. Showing fades the view in behind an active blocker and then selects No. An answer
 * raises the blocker again, fades the view out, and only then reports the choice and goes back.
 * Both fades carry the controller as their tween target, so starting one first kills the other.
 */
#include "game/screens/menus/ConsentPopUpViewController.h"

#include "engine/scene/DisposeWithObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/screens/menus/SignalQuestionChoice.h"
#include "game/ui/CustomUIComponentExtensions.h"
#include "game/ui/SignalExtensions.h"

namespace game {

void ConsentPopUpViewController::Initialize() {
    // Everything here lives as long as the view.
    engine::GameObject& owner = View->GetGameObject();
    // Each question overwrites the title and callback of the one before, so an answer goes to the
    // latest.
    auto onQuestion = [this](const SignalQuestionChoice& s) {
        _onComplete = s.Action;
        View->Title->SetText(s.Title);
    };
    engine::AddTo(_signalBus.Subscribe<SignalQuestionChoice>(onQuestion), owner);
    auto no = CustomUIComponentExtensions::OnClickAsObservable(*View->No);
    engine::AddTo(no.Subscribe([this] { Confirm(false); }), owner);
    auto yes = CustomUIComponentExtensions::OnClickAsObservable(*View->Yes);
    engine::AddTo(yes.Subscribe([this] { Confirm(true); }), owner);
}

void ConsentPopUpViewController::OnShow() {
    ClearSelection();
    View->blockMouse->SetActive(true);
    StopFade();
    // The blocker drops only after the fade and then ShowPause have run.
    _tweens.CreateSequence()
        .Append(engine::DOFade(_tweens, *View->canvasGroup, 1.0f, FadeDuration))
        .AppendInterval(ShowPause)
        .SetTarget(this)
        .OnComplete([this] {
            View->blockMouse->SetActive(false);
            CustomButton& no = *View->No;
            no.Select();
            // Without an event system (or mid-selection) Select does nothing; the hook must
            // still run so navigation starts on No.
            engine::EventSystem* events = engine::EventSystem::Current(no.GetGameObject());
            if (events == nullptr || events->CurrentSelectedGameObject() != &no.GetGameObject()) {
                engine::BaseEventData data(events);
                no.OnSelect(data);
            }
        });
}

void ConsentPopUpViewController::Confirm(bool value) {
    ClearSelection();
    View->blockMouse->SetActive(true);
    StopFade();
    engine::DOFade(_tweens, *View->canvasGroup, 0.0f, FadeDuration)
        .SetTarget(this)
        .OnComplete([this, value] {
            // Empty when no question has arrived; the window then still closes. The callback runs
            // before the back request.
            if (_onComplete) {
                _onComplete(value);
            }
            // Set before the back request goes out, so whoever handles that request already finds
            // it true.
            _canBack = true;
            SignalExtensions::BackWindow(_signalBus, EWindowLayer::Local);
        });
}

void ConsentPopUpViewController::ClearSelection() const {
    if (engine::EventSystem* events = engine::EventSystem::Current(View->GetGameObject())) {
        events->SetSelectedGameObject(nullptr);
    }
}

ConsentPopUpViewController::~ConsentPopUpViewController() {
    // The tween manager outlives every scene scope; callbacks must not reach a dead controller.
    _tweens.KillTweensOf(this);
}

void ConsentPopUpViewController::StopFade() const {
    _tweens.KillTweensOf(this);
}

// Escape acts as a press on No. While the blocker is active it presses nothing but still returns
// true; other keys return false.
bool ConsentPopUpViewController::OnWindowKey(engine::EKey key) {
    if (key != engine::EKey::Escape) {
        return false;
    }
    if (!View->blockMouse->ActiveSelf()) {
        View->No->Press();
    }
    return true;
}

}  // namespace game
