#pragma once
// The HUD's buttons: shows the level being played, pauses through the menu button, and draws the
// cutting system's joystick updates.

#include "game/screens/level/InGameButtonsView.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/ICommonPlayerDataService.h"
#include "game/ui/IWindowKeys.h"
#include "game/ui/UiController.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/ecs/World.h"
#include "kit/signals/SignalBus.h"

namespace game {

class InGameButtonsController : public UiController<InGameButtonsView>,
                                public IWindowKeys,
                                public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<ICommonPlayerDataService<CommonPlayerData>&,
                                 kit::signals::SignalBus&, kit::ecs::World&>;
    using Interfaces = kit::di::Interfaces<IUiController, kit::di::IInitializable>;

    InGameButtonsController(ICommonPlayerDataService<CommonPlayerData>& commonPlayerData,
                            kit::signals::SignalBus& signalBus, kit::ecs::World& world)
        : _commonPlayerData(commonPlayerData), _signalBus(signalBus), _world(world) {}

    /// Subscribes the menu button and the joystick updates.
    void Initialize() override;

    /// Escape and P press the menu button.
    bool OnWindowKey(engine::EKey key) override {
        CustomButton* menu = View->InGameMenuButton.Get();
        if ((key != engine::EKey::Escape && key != engine::EKey::P) || menu == nullptr ||
            !menu->IsActive() || !menu->IsInteractable()) {
            return false;
        }
        menu->Press();
        return true;
    }

protected:
    /// Re-sets the level label (also when the pause menu gives the HUD back).
    void OnShow() override;

private:
    void OnMenuButton();

    ICommonPlayerDataService<CommonPlayerData>& _commonPlayerData;
    kit::signals::SignalBus& _signalBus;
    kit::ecs::World& _world;
};

}  // namespace game
