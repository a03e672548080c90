#pragma once
// The controller of the HUD's touch area: it writes the area's pointer events into the level's
// world, one new entity per event (PointerDragComponent with the world position of the UI hit,
// PointerDownComponent and PointerUpComponent with the screen position). Presses and releases
// pass only once the level's start-up object has switched it on; drags always pass.

#include "game/gameplay/ITouchpadViewController.h"
#include "game/gameplay/IUiInitializable.h"
#include "game/gameplay/TouchpadView.h"
#include "game/ui/UiController.h"
#include "kit/di/Deps.h"
#include "kit/ecs/World.h"

namespace game {

class TouchpadViewController : public UiController<TouchpadView>,
                               public ITouchpadViewController,
                               public IUiInitializable {
public:
    using Inject = kit::di::Deps<kit::ecs::World&>;
    using Interfaces =
        kit::di::Interfaces<IUiController, ITouchpadViewController, IUiInitializable>;

    explicit TouchpadViewController(kit::ecs::World& world) : _world(world) {}

    /// Registers the three handlers with the view.
    void Initialize() override;
    void SetActive(bool value) override { _active = value; }

private:
    void OnDrag(const engine::PointerEventData& eventData);
    void OnPointerDown(const engine::PointerEventData& eventData);
    void OnPointerUp(const engine::PointerEventData& eventData);

    kit::ecs::World& _world;
    bool _active = false;
};

}  // namespace game
