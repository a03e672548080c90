#pragma once
// Remembers the first start of the game on this device.

#include <chrono>
#include <functional>
#include <optional>

namespace game {

class IFirstStartService {
public:
    virtual ~IFirstStartService() = default;
    /// On the first start: marks it, calls firstStartAction (if given) and stores the UTC time;
    /// on later starts only writes false under the marker. Saves the store either way.
    virtual void SaveFirstStart(std::function<void()> firstStartAction) = 0;
    /// The UTC time of the first start; nothing before the first SaveFirstStart.
    virtual std::optional<std::chrono::sys_seconds> GetFirstStartTimeUtc() = 0;
};

}  // namespace game
