#pragma once
// The level scope's objects ("GameInstaller" on "[GAME CONTEXT]"): the scene's own signal bus,
// the level's windows, the spawn, pause, elapsed-time and analytics services, and the start-up
// object that opens the start prompt. It also hands the rope gameplay's systems to the world
// installer of the same object, so the level schedule runs them.

#include <string_view>

#include "engine/scene/Component.h"
#include "game/gameplay/GameplaySystemsInstaller.h"
#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace game {

class GameInstaller : public engine::ComponentT<GameInstaller>, public kit::di::IInstaller {
public:
    static constexpr std::string_view TypeName = "GameInstaller";

    /// Finds the EcsInstaller of this object and gives it the gameplay systems, before any
    /// installer of the scope runs.
    void Awake() override;
    void InstallBindings(kit::di::Container& container) override;

private:
    static void BindWindows(kit::di::Container& container);
    static void BindServices(kit::di::Container& container);

    GameplaySystemsInstaller _gameplaySystems;
};

}  // namespace game
