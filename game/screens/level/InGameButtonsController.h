#pragma once
// The HUD's buttons: shows the level being played, pauses through the menu button, takes back the
// last cut through the UNDO button (or Backspace, Ctrl+Z, the pad's Y), and draws the cutting
// system's joystick updates.

#include "engine/input/Input.h"
#include "game/gameplay/ILevelUndo.h"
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
                                public kit::di::IInitializable,
                                public kit::di::ITickable {
public:
    using Inject = kit::di::Deps<ICommonPlayerDataService<CommonPlayerData>&,
                                 kit::signals::SignalBus&, kit::ecs::World&,
                                 kit::di::Optional<ILevelUndo>, kit::di::Optional<engine::Input>>;
    using Interfaces =
        kit::di::Interfaces<IUiController, kit::di::IInitializable, kit::di::ITickable>;

    /// undo and input may be null (a scope without them has no UNDO).
    InGameButtonsController(ICommonPlayerDataService<CommonPlayerData>& commonPlayerData,
                            kit::signals::SignalBus& signalBus, kit::ecs::World& world,
                            ILevelUndo* undo = nullptr, engine::Input* input = nullptr)
        : _commonPlayerData(commonPlayerData),
          _signalBus(signalBus),
          _world(world),
          _undo(undo),
          _input(input) {}

    /// Subscribes the menu button, the UNDO button and the joystick updates.
    void Initialize() override;
    /// Shows UNDO while a cut can be taken back, and takes it back for the undo keys while the
    /// HUD is shown.
    void Tick() override;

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
    void OnUndoButton();

    ICommonPlayerDataService<CommonPlayerData>& _commonPlayerData;
    kit::signals::SignalBus& _signalBus;
    kit::ecs::World& _world;
    ILevelUndo* _undo = nullptr;
    engine::Input* _input = nullptr;
};

}  // namespace game
