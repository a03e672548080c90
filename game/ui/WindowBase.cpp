/*
 * Passes window-level calls on to the controllers, in the order AddControllers appended them.
 * Construct has to run first, because it supplies the scope the controllers are resolved from.
 * State changes and back steps both end in ProcessState, so the views are updated once all
 * controllers have been told.
 */
#include "game/ui/WindowBase.h"

#include <stdexcept>

#include "game/ui/WindowMarkers.h"

namespace game {

void WindowBase::Construct(kit::di::Container& container) {
    // Stored before AddControllers runs, since AddController resolves through Scope(), which
    // throws while the pointer is null.
    _container = &container;
    AddControllers();
}

void WindowBase::SetState(const UiWindowState& state) {
    for (std::size_t i = 0; i < _controllers.size(); ++i) {
        // The position in the list becomes the order: the first controller added gets 0, the third
        // gets 2.
        _controllers[i]->SetState(
            UiControllerState(state.IsActive(), state.InFocus(), static_cast<std::int32_t>(i)));
    }
    ProcessState();
}

void WindowBase::ProcessState() {
    for (IUiController* controller : _controllers) {
        controller->ProcessStateOrder();
    }
    for (IUiController* controller : _controllers) {
        controller->ProcessState();
    }
}

void WindowBase::Back() {
    for (IUiController* controller : _controllers) {
        controller->Back();
    }
    ProcessState();
}

bool WindowBase::HasBack() const {
    for (IUiController* controller : _controllers) {
        // Controllers without ICheckWindowBack have no say, so a window with none of them allows
        // back.
        if (const auto* check = dynamic_cast<const ICheckWindowBack*>(controller)) {
            if (!check->HasBack()) {
                return false;
            }
        }
    }
    return true;
}

std::vector<IUiElement*> WindowBase::GetUiElements() const {
    std::vector<IUiElement*> elements;
    for (IUiController* controller : _controllers) {
        std::vector<IUiElement*> viewElements = controller->GetUiElements();
        elements.insert(elements.end(), viewElements.begin(), viewElements.end());
    }
    return elements;
}

kit::di::Container& WindowBase::Scope() const {
    if (_container == nullptr) {
        throw std::logic_error(
            "WindowBase: the window has no scope yet; make windows through the container "
            "(BindInterfacesAndSelfTo<MyWindow>().AsSingle()) so that it injects them");
    }
    return *_container;
}

}  // namespace game
