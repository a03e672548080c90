#pragma once
// The rope gameplay's block of the level schedule, handed to EcsInstaller::SetGameplaySystems:
// the twelve systems between the position sync and the delayed clean-up, in schedule order.
//
// They take from the scopes above: the signal bus (with SignalJoystickUpdate and the Local
// window signals declared), the input, the physics world, the tween manager, the analytics
// service and the level's ScreenVariables (registered by EcsInstaller).

#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace game {

class GameplaySystemsInstaller : public kit::di::IInstaller {
public:
    /// Registers CameraInitSystem ... LevelEndSystem, each once, in their schedule order.
    void InstallBindings(kit::di::Container& container) override;
};

}  // namespace game
