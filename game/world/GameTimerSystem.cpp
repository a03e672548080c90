#include "game/world/GameTimerSystem.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

void GameTimerSystem::DeclareFilters(kit::ecs::World& world) {
    _changeStage = &world.GetFilter<kit::ecs::Include<ChangeStageComponent>>();
    _gameStage = &world.GetFilter<kit::ecs::Include<GameStageComponent>>();
    _timerEntity = &world.GetFilter<kit::ecs::Include<TimerComponent>>();
}

void GameTimerSystem::Init() {
    for (std::size_t i = 0; i < _timerEntity->GetEntitiesCount(); ++i) {
        // Wide arithmetic: a clock set from outside the level may hold any field values.
        const Timer& clock = _timerEntity->Get1(i).Value;
        const std::int64_t second = std::int64_t{clock.Minutes} * 60 + clock.Seconds;
        _cacheSecond = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(second, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
        _timer = static_cast<float>(std::int64_t{clock.Hours} * 3600 + second);
    }
}

void GameTimerSystem::Run() {
    if (!IsPlaying() || _timerEntity->IsEmpty()) {
        return;
    }
    const kit::ecs::Entity timerEntity = _timerEntity->GetEntity(0);
    const std::int32_t multiplier = timerEntity.Get<MultiplierComponent>().Value;
    const float factor = multiplier == 0 ? 1.0f : static_cast<float>(multiplier);
    // The group holds this system twice, so each run adds only a share of the frame's time.
    _timer += _clock.DeltaTime * ShareOfFramePerRun * factor;

    Timer& clock = timerEntity.Get<TimerComponent>().Value;
    clock.Increment(_timer);
    // Hours are left out, so after an hour of play the second count starts again.
    const std::int32_t second = clock.Minutes * 60 + clock.Seconds;
    if (second == _cacheSecond) {
        return;
    }
    timerEntity.Get<TimerTickEventComponent>().Second = second;
    _cacheSecond = second;
    // Adding the tick and the listener touches other pools, so clock is still the live value.
    const ListenerComponent<Timer>& listener = timerEntity.Get<ListenerComponent<Timer>>();
    if (listener.Action) {
        listener.Action(clock);
    }
}

bool GameTimerSystem::IsPlaying() const {
    // With no stage entity the loop is skipped and the game counts as playing.
    for (std::size_t i = 0; i < _gameStage->GetEntitiesCount(); ++i) {
        if (_gameStage->Get1(i).Value != EGameStage::Play) {
            return false;
        }
    }
    return true;
}

}  // namespace game
