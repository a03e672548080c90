#pragma once
// Opens the system's mail composer with a message filled in.

#include "game/services/Mail.h"

namespace game {

class IMailService {
public:
    virtual ~IMailService() = default;
    /// Asks the desktop to compose mail; returns at once.
    virtual void Open(const Mail& mail) = 0;
};

}  // namespace game
