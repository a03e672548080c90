#pragma once
// The elapsed-time clock: advances every ElapsedTimeComponent (the gated ones only while their
// condition holds) by the real time of each frame outside the pause. The first run after
// construction and the first after a pause do not measure; they add the last measured value, so
// time spent paused is never counted.

#include "engine/core/FrameClock.h"
#include "game/world/Components.h"
#include "game/world/EcsSystem.h"
#include "game/world/ElapsedTimeService.h"
#include "game/world/IEcsUpdateSystem.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Filter.h"
#include "kit/ecs/World.h"

namespace game {

class ElapsedTimeSystem : public EcsSystem, public IEcsUpdateSystem {
public:
    using Inject = kit::di::Deps<IElapsedTimeService&, const engine::FrameClock&>;
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem>;

    /// clock gives the real time since start-up; the first measurement starts now.
    ElapsedTimeSystem(IElapsedTimeService& elapsedTimeService, const engine::FrameClock& clock)
        : _elapsedTimeService(elapsedTimeService),
          _clock(clock),
          _time(static_cast<float>(clock.RealtimeSinceStartup)) {}

    void Run() override;

private:
    using Ungated = kit::ecs::Filter<kit::ecs::Include<ElapsedTimeComponent>,
                                     kit::ecs::Exclude<ConditionComponent<ElapsedTimeComponent>>>;
    using Gated = kit::ecs::Filter<
        kit::ecs::Include<ElapsedTimeComponent, ConditionComponent<ElapsedTimeComponent>>>;

    void DeclareFilters(kit::ecs::World& world) override;
    bool IsPaused() const;

    IElapsedTimeService& _elapsedTimeService;
    const engine::FrameClock& _clock;
    Ungated* _elapsedTimeComponents = nullptr;
    Gated* _conditionElapsedTimeComponents = nullptr;
    kit::ecs::Filter<kit::ecs::Include<GameStageComponent>>* _gameStage = nullptr;
    float _time = 0.0f;
    float _elapsedTime = 0.0f;
    bool _onPause = true;
};

}  // namespace game
