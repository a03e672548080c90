#pragma once
// The version of the running application.

#include "game/storage/Version.h"

namespace game {

class IAppVersionService {
public:
    virtual ~IAppVersionService() = default;
    /// The running build's version (the stored value is not read).
    virtual Version GetVersion() = 0;
};

}  // namespace game
