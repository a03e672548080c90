/*
 * Declares a layer's window signals on the container's bus, under the same identifier that
 * SignalExtensions fires requests with.
 */
#include "game/ui/UiBindExtensions.h"

#include "game/ui/WindowSignals.h"

namespace game {

void UiBindExtensions::BindUiSignals(kit::di::Container& container, EWindowLayer layer) {
    auto& bus = container.Resolve<kit::signals::SignalBus>();
    bus.DeclareSignal<SignalOpenWindow>(layer);
    bus.DeclareSignal<SignalOpenRootWindow>(layer);
    bus.DeclareSignal<SignalBackWindow>(layer);
    // The requests above lack this mark, since they need a stack to act on them.
    bus.DeclareSignal<SignalActiveWindow>(layer).OptionalSubscriber();
    bus.DeclareSignal<SignalFocusWindow>(layer).OptionalSubscriber();
    bus.DeclareSignal<SignalCloseWindow>(layer).OptionalSubscriber();
}

}  // namespace game
