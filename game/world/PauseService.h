#pragma once
// The level's pause service. Pausing is carried by the stage (SetStage), so PauseGame does
// nothing; the service exists for those who hold it (the spawn service takes it).

#include "kit/di/Deps.h"
#include "kit/ecs/World.h"

namespace game {

class IPauseService {
public:
    virtual ~IPauseService() = default;
    virtual void PauseGame(bool value) = 0;
};

class PauseService : public IPauseService {
public:
    using Inject = kit::di::Deps<kit::ecs::World&>;
    using Interfaces = kit::di::Interfaces<IPauseService>;

    explicit PauseService(kit::ecs::World& world) : _world(world) {}

    /// Does nothing.
    void PauseGame(bool /*value*/) override {}

private:
    [[maybe_unused]] kit::ecs::World& _world;
};

}  // namespace game
