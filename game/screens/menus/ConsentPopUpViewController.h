#pragma once
// Runs the question pop-up: shows the last question's title, fades in while it swallows pointer
// input, puts the selection on No, and on an answer fades out, reports the answer and closes.

#include <functional>
#include <string_view>

#include "game/screens/menus/ConsentPopUpTarget.h"
#include "game/ui/IWindowKeys.h"
#include "game/ui/UiController.h"
#include "game/ui/WindowMarkers.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/signals/SignalBus.h"
#include "kit/tween/TweenManager.h"

namespace game {

class ConsentPopUpViewController : public UiController<ConsentPopUpTarget>,
                                   public ICheckWindowBack,
                                   public IWindowKeys,
                                   public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<kit::signals::SignalBus&, kit::tween::TweenManager&>;
    using Interfaces = kit::di::Interfaces<IUiController, kit::di::IInitializable>;

    /// Seconds of each fade, and of the pause after the fade-in before the buttons take input.
    static constexpr float FadeDuration = 0.2f;
    static constexpr float ShowPause = 0.3f;

    ConsentPopUpViewController(kit::signals::SignalBus& signalBus, kit::tween::TweenManager& tweens)
        : _signalBus(signalBus), _tweens(tweens) {}
    ~ConsentPopUpViewController() override;

    void Initialize() override;
    /// Back requests are refused until the first answer of the scope's life.
    bool HasBack() const override { return _canBack; }
    /// Escape answers No once the pop-up takes input (not while it fades).
    bool OnWindowKey(engine::EKey key) override;

protected:
    void OnShow() override;

private:
    void Confirm(bool value);
    void ClearSelection() const;
    void StopFade() const;

    kit::signals::SignalBus& _signalBus;
    kit::tween::TweenManager& _tweens;
    std::function<void(bool)> _onComplete;
    bool _canBack = false;
};

}  // namespace game
