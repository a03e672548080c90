#pragma once
// The sounds of a level's outcome: the win fanfare when the level-complete window is asked for
// and the fall's thud when the game-over window is. The request is what marks the outcome: the
// level's end opens one of the two windows once per attempt, so each outcome is heard once,
// whichever system decides it. Lives in the level's scope and listens on its bus.

#include <optional>
#include <string>

#include "game/services/IKoAudio.h"
#include "game/ui/WindowSignals.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/rx/Disposable.h"
#include "kit/signals/SignalBus.h"

namespace game {

class LevelSounds : public kit::di::IInitializable, public kit::di::IDisposable {
public:
    using Inject = kit::di::Deps<kit::signals::SignalBus&, kit::di::Optional<IKoAudio>>;
    using Interfaces = kit::di::Interfaces<kit::di::IInitializable, kit::di::IDisposable>;

    /// signalBus (the level's) and audio (null: silent) are not owned and must outlive this.
    LevelSounds(kit::signals::SignalBus& signalBus, IKoAudio* audio)
        : _signalBus(signalBus), _audio(audio) {}

    /// Starts listening to the requests of the level's window layer.
    void Initialize() override;
    void Dispose() override { _subscription.Dispose(); }

    /// The effect a window request sounds, if any.
    static std::optional<std::string> ClipFor(const SignalOpenWindow& request);

private:
    kit::signals::SignalBus& _signalBus;
    IKoAudio* _audio = nullptr;
    kit::rx::Disposable _subscription;
};

}  // namespace game
