/*
 * Measures the real time between unpaused runs, adds it to the elapsed-time components and then
 * publishes it through the service. A paused run returns before all of this, so the service keeps
 * its earlier value.
 */
#include "game/world/ElapsedTimeSystem.h"

namespace game {

void ElapsedTimeSystem::DeclareFilters(kit::ecs::World& world) {
    // The two filters split on the condition component, so no entity is advanced twice in a run.
    _elapsedTimeComponents =
        &world.GetFilter<kit::ecs::Include<ElapsedTimeComponent>,
                         kit::ecs::Exclude<ConditionComponent<ElapsedTimeComponent>>>();
    _conditionElapsedTimeComponents = &world.GetFilter<
        kit::ecs::Include<ElapsedTimeComponent, ConditionComponent<ElapsedTimeComponent>>>();
    _gameStage = &world.GetFilter<kit::ecs::Include<GameStageComponent>>();
}

void ElapsedTimeSystem::Run() {
    if (IsPaused()) {
        _onPause = true;
        return;
    }
    const float now = static_cast<float>(_clock.RealtimeSinceStartup);
    if (_onPause) {
        _onPause = false;  // no measurement: the last value stands
    } else {
        _elapsedTime = now - _time;
    }
    // Stored on the resuming run too: with runs at 1.0 and 1.5, then a pause until 9.0, that run
    // adds 0.5 again and the next measures from 9.0.
    _time = now;
    for (std::size_t i = 0; i < _elapsedTimeComponents->GetEntitiesCount(); ++i) {
        _elapsedTimeComponents->Get1(i).Value += _elapsedTime;
    }
    for (std::size_t i = 0; i < _conditionElapsedTimeComponents->GetEntitiesCount(); ++i) {
        if (_conditionElapsedTimeComponents->Get2(i).Value) {
            _conditionElapsedTimeComponents->Get1(i).Value += _elapsedTime;
        }
    }
    _elapsedTimeService.SetElapsedTime(_elapsedTime);
}

bool ElapsedTimeSystem::IsPaused() const {
    return !_gameStage->IsEmpty() && _gameStage->Get1(0).Value == EGameStage::Pause;
}

}  // namespace game
