/*
 * Turns each black-screen signal into a fade of the view and routes the end of the fade through
 * OnComplete.
 */
#include "game/screens/menus/BlackScreenViewController.h"

#include <utility>

#include "engine/scene/DisposeWithObject.h"
#include "game/screens/loading/SignalBlackScreen.h"
#include "game/ui/SignalExtensions.h"

namespace game {

void BlackScreenViewController::Initialize() {
    auto onSignal = [this](const SignalBlackScreen& signal) {
        std::weak_ptr<int> alive = _alive;
        const bool isShow = signal.IsShow;
        std::function<void()> complete = signal.Complete;
        // The token is tested before this is touched. Once the controller is gone, neither the
        // window nor the requester's callback is reached.
        auto completion = [this, alive, isShow, complete] {
            if (!alive.expired()) {
                OnComplete(isShow, complete);
            }
        };
        const float duration = signal.Duration == 0.0f ? DefaultDuration : signal.Duration;
        View->Fade(std::move(completion), isShow, duration, signal.ChangeColor);
    };
    // Ties the subscription to the view's object, because the handler uses View.
    engine::AddTo(_signalBus.Subscribe<SignalBlackScreen>(onSignal), View->GetGameObject());
}

void BlackScreenViewController::OnComplete(bool isShow, const std::function<void()>& complete) {
    // A fade to opaque leaves the window open, so it goes on blocking presses until the fade back.
    if (!isShow) {
        SignalExtensions::BackWindow(_signalBus, EWindowLayer::Project);
    }
    if (complete) {
        complete();
    }
}

}  // namespace game
