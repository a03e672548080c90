/*
 * Holds the single instance of each process-wide event, built on first call and shared by all
 * callers.
 */
#include "game/ui/CustomSelectable.h"

namespace game {

engine::UiEvent<>& CustomSelectableEvents::OnCallNavigation() {
    static engine::UiEvent<> event;
    return event;
}

engine::UiEvent<engine::Selectable&>& CustomSelectableEvents::OnChangeSelect() {
    static engine::UiEvent<engine::Selectable&> event;
    return event;
}

}  // namespace game
