#pragma once
// The base of every step of the scene change. Steps wait for callbacks from outside (a scene
// operation, the black screen, a frame timer); a step that has been destroyed in the meantime
// (its chain ended with the project scope) must not be called back, so such callbacks are
// wrapped in WhileAlive.

#include <memory>
#include <utility>

#include "game/screens/loading/IProcess.h"

namespace game {

class Process : public IProcess {
public:
    ~Process() override = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

protected:
    Process() = default;

    /// callback, made to do nothing once this process has been destroyed.
    template <typename TCallback>
    auto WhileAlive(TCallback callback) const {
        return [alive = std::weak_ptr<const char>(_alive),
                callback = std::move(callback)](auto&&... arguments) mutable {
            if (!alive.expired()) {
                callback(std::forward<decltype(arguments)>(arguments)...);
            }
        };
    }

private:
    std::shared_ptr<const char> _alive = std::make_shared<const char>('\0');
};

}  // namespace game
