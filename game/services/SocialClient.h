#pragma once
// The social-network client: started, and nothing else. No network features are used, so
// starting it only notes that it ran.

#include "game/services/ISocialClient.h"
#include "kit/di/Deps.h"

namespace game {

class SocialClient : public ISocialClient {
public:
    using Inject = kit::di::Deps<>;
    using Interfaces = kit::di::Interfaces<ISocialClient>;

    void Init() override;
    bool IsInitialized() const override { return _initialized; }

private:
    bool _initialized = false;
};

}  // namespace game
