/*
 * Logs the text before throwing, so it is on record even when a caller swallows the exception.
 */
#include "game/world/WorldError.h"

#include "engine/core/Log.h"

namespace game {

void ThrowLogged(const std::string& text) {
    engine::Log::Error(text);
    throw WorldError(text);
}

}  // namespace game
