#pragma once
// Listens to the trigger on top of each tower: a collider of the figure (layer "Ragdoll") that
// enters it asks for the stage Complete, and the first tower it enters is marked as the one the
// win lands on. Once the player has left the attempt nothing is asked. The subscriptions end
// with the level scope.

#include <string_view>

#include "game/gameplay/TowerView.h"
#include "game/world/Components.h"
#include "game/world/ReactiveSystem.h"
#include "kit/di/Hooks.h"
#include "kit/rx/CompositeDisposable.h"

namespace game {

class TowerInitSystem : public ReactiveSystem<EventAddComponent<TowerComponent>>,
                        public kit::di::IDisposable {
public:
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem, kit::di::IDisposable>;

    static constexpr std::string_view CollisionLayer = "Ragdoll";

    TowerInitSystem();

    /// Ends the trigger subscriptions.
    void Dispose() override { _disposables.Dispose(); }

protected:
    void Execute(kit::ecs::Entity entity) override;

private:
    void OnFigureEntered(kit::ecs::Entity tower);

    int _collisionLayer = 0;
    bool _touched = false;
    engine::Ref<TowerView> _towerView;
    kit::rx::CompositeDisposable _disposables;
};

}  // namespace game
