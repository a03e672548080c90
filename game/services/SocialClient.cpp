/*
 * Sets a flag and logs once; a repeated Init returns without logging.
 */
#include "game/services/SocialClient.h"

#include "engine/core/Log.h"

namespace game {

void SocialClient::Init() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    engine::Log::Info("[SocialClient] Started");
}

}  // namespace game
