#pragma once
// The level scene's installer for the world ("EcsInstaller" in scene files, with the setting
// _screenVariables). It registers the scene's ScreenVariables, the world (eager), the systems of
// the level schedule in their order, and EcsMainBootstrap under its hooks only.
//
// The systems of the rope gameplay (camera, tower, death zone, level start, following, cutting,
// hooking, clues, rope connection and drawing, eyes, level end) sit in one block between
// PositionRotationTranslateSystem and DelayCleanUpSystem. That block comes from the installer
// given to SetGameplaySystems, which registers them with BindSystem in their order; without one
// the schedule runs the world's own systems only.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/world/ScreenVariables.h"
#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace game {

class EcsInstaller : public engine::ComponentT<EcsInstaller>, public kit::di::IInstaller {
public:
    static constexpr std::string_view TypeName = "EcsInstaller";
    static void Describe(engine::TypeBuilder<EcsInstaller>& t) {
        t.Field("_screenVariables", &EcsInstaller::_screenVariables);
    }

    EcsInstaller() = default;
    explicit EcsInstaller(ScreenVariables& screenVariables) : _screenVariables(&screenVariables) {}

    /// The installer of the gameplay block (see above); the caller keeps it alive.
    void SetGameplaySystems(kit::di::IInstaller* gameplaySystems) {
        _gameplaySystems = gameplaySystems;
    }

    /// Throws when _screenVariables is not set.
    void InstallBindings(kit::di::Container& container) override;

    /// Registers one system of the schedule: one shared instance under its own type and every
    /// interface of its `Interfaces` list.
    template <typename TSystem>
    static void BindSystem(kit::di::Container& container) {
        container.BindInterfacesAndSelfTo<TSystem>().AsSingle();
    }

private:
    void BindSystems(kit::di::Container& container);

    engine::Ref<ScreenVariables> _screenVariables;
    kit::di::IInstaller* _gameplaySystems = nullptr;
};

}  // namespace game
