#pragma once
// Keeps the elapsed time of the latest frame, as ElapsedTimeSystem measured it.

#include "kit/di/Deps.h"

namespace game {

class IElapsedTimeService {
public:
    virtual ~IElapsedTimeService() = default;
    /// Seconds of the latest frame, outside the pause.
    virtual float GetElapsedTime() const = 0;
    virtual void SetElapsedTime(float value) = 0;
};

class ElapsedTimeService : public IElapsedTimeService {
public:
    using Interfaces = kit::di::Interfaces<IElapsedTimeService>;

    float GetElapsedTime() const override { return _elapsedTime; }
    void SetElapsedTime(float value) override { _elapsedTime = value; }

private:
    float _elapsedTime = 0.0f;
};

}  // namespace game
