#pragma once
// The level clock: counts play time into the timer entity's TimerComponent and raises a tick
// (TimerTickEventComponent, and the timer listener) at each new second of minutes and seconds.
// The bootstrap puts it in the system group twice, so it is initialised twice and runs twice a
// frame; each run adds half the frame time, so the clock still gains one frame time per frame.

#include <cstdint>
#include <limits>

#include "engine/core/FrameClock.h"
#include "game/world/Components.h"
#include "game/world/EcsSystem.h"
#include "game/world/ICommonParamsBase.h"
#include "game/world/IEcsUpdateSystem.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Filter.h"
#include "kit/ecs/IEcsSystem.h"
#include "kit/ecs/World.h"

namespace game {

class GameTimerSystem : public EcsSystem, public kit::ecs::IEcsInitSystem, public IEcsUpdateSystem {
public:
    using Inject = kit::di::Deps<const engine::FrameClock&, kit::di::Optional<ICommonParamsBase>>;
    using Interfaces = kit::di::Interfaces<kit::ecs::IEcsInitSystem, IEcsUpdateSystem>;

    /// clock gives the frame time; the common parameters are held, not read.
    GameTimerSystem(const engine::FrameClock& clock, ICommonParamsBase* commonParams)
        : _clock(clock), _commonParams(commonParams) {}

    /// Starts the clock from the timer entity's value (0 in a fresh level).
    void Init() override;
    void Run() override;

private:
    /// Each of the two runs of a frame adds this share of the frame time.
    static constexpr float ShareOfFramePerRun = 0.5f;

    void DeclareFilters(kit::ecs::World& world) override;
    bool IsPlaying() const;

    const engine::FrameClock& _clock;
    [[maybe_unused]] ICommonParamsBase* _commonParams = nullptr;
    [[maybe_unused]] kit::ecs::Filter<kit::ecs::Include<ChangeStageComponent>>* _changeStage =
        nullptr;
    kit::ecs::Filter<kit::ecs::Include<GameStageComponent>>* _gameStage = nullptr;
    kit::ecs::Filter<kit::ecs::Include<TimerComponent>>* _timerEntity = nullptr;
    std::int32_t _cacheSecond = std::numeric_limits<std::int32_t>::max();
    float _timer = 0.0f;
};

}  // namespace game
