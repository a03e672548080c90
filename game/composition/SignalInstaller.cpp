#include "game/composition/SignalInstaller.h"

#include "game/composition/GameSignals.h"
#include "game/gameplay/SignalJoystickUpdate.h"
#include "game/screens/loading/SignalBlackScreen.h"
#include "game/screens/loading/SignalGameInit.h"
#include "game/screens/menus/SignalQuestionChoice.h"
#include "kit/signals/SignalBus.h"

namespace game {

void SignalInstaller::InstallBindings(kit::di::Container& container) {
    auto& bus = container.Resolve<kit::signals::SignalBus>();
    // Nothing in the game listens to the end of a scene change yet; a warning on every change
    // would only bury the log.
    bus.DeclareSignal<SignalGameInit>().OptionalSubscriber();
    bus.DeclareSignal<SignalScoreOpen>();
    bus.DeclareSignal<SignalMakeHudButtonsVisible>();
    bus.DeclareSignal<SignalBlackScreen>();
    bus.DeclareSignal<SignalQuestionChoice>();
    bus.DeclareSignal<SignalJoystickUpdate>();
}

}  // namespace game
