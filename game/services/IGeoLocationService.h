#pragma once
// The player's location, looked up by IP address and cached in the preference store.

#include <functional>

#include "game/services/LocationVo.h"

namespace game {

class IGeoLocationService {
public:
    virtual ~IGeoLocationService() = default;
    /// Calls callback with the cached location while it is fresh, else after fetching it; a
    /// failed fetch is logged and never calls back.
    virtual void RetrieveLocation(std::function<void(const LocationVo&)> callback) = 0;
};

}  // namespace game
