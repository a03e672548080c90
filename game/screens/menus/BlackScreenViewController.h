#pragma once
// Hears the black-screen requests of the scene changes and has the view fade; after every fade
// to transparent it closes the black-screen window.

#include <functional>
#include <memory>

#include "game/screens/menus/BlackScreenView.h"
#include "game/ui/UiController.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/signals/SignalBus.h"

namespace game {

class BlackScreenViewController : public UiController<BlackScreenView>,
                                  public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<kit::signals::SignalBus&>;
    using Interfaces = kit::di::Interfaces<IUiController, kit::di::IInitializable>;

    /// Seconds a fade asked for with no duration (0) takes.
    static constexpr float DefaultDuration = 0.2f;

    explicit BlackScreenViewController(kit::signals::SignalBus& signalBus)
        : _signalBus(signalBus) {}

    void Initialize() override;

private:
    void OnComplete(bool isShow, const std::function<void()>& complete);

    kit::signals::SignalBus& _signalBus;
    // Fades may outlive the controller (the tween manager lives for the whole run); their
    // completions check this token first.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace game
