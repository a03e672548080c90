/*
 * Turns requests to open the two end-of-level windows into sound effects. Initialize subscribes to
 * the bus, and for each request ClipFor picks a clip or none.
 */
#include "game/composition/LevelSounds.h"

#include "game/gameplay/LevelWindows.h"
#include "game/screens/level/GameOverWindow.h"
#include "game/screens/level/LevelCompleteWindow.h"
#include "game/services/KoAudioClips.h"
#include "game/ui/EWindowLayer.h"
#include "game/ui/WindowType.h"

namespace game {

void LevelSounds::Initialize() {
    // Without audio there is no subscription at all, so the callback can use _audio unchecked.
    if (_audio == nullptr) {
        return;
    }
    _subscription = _signalBus.Subscribe<SignalOpenWindow>(
        EWindowLayer::Local, [this](const SignalOpenWindow& s) {
            if (const std::optional<std::string> clip = ClipFor(s)) {
                _audio->PlayFx(*clip);
            }
        });
}

std::optional<std::string> LevelSounds::ClipFor(const SignalOpenWindow& request) {
    // By name as the level's end asks, or by type as a screen would.
    const auto is = [&request](const char* name, const WindowType& type) {
        // Each optional is tested before it is dereferenced, so a request may carry only a name or
        // only a type, and one with neither matches nothing.
        return (request.Name && *request.Name == name) || (request.Type && *request.Type == type);
    };
    if (is(LevelWindows::LevelComplete, WindowType::Of<LevelCompleteWindow>())) {
        return std::string(KoAudioClips::Win);
    }
    if (is(LevelWindows::GameOver, WindowType::Of<GameOverWindow>())) {
        return std::string(KoAudioClips::Lose);
    }
    return std::nullopt;
}

}  // namespace game
