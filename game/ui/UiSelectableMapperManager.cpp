/*
 * Remembers, per window name, a default control and the control selected last, and selects the
 * remembered one when the window gains focus. Register must come first for a name, since
 * ChangeCurrent refuses unknown names. Selections reported by the custom controls flow through
 * OnChangeSelect into ChangeCurrent, and focus signals flow through OnFocus into Get. Both maps
 * hold the same names, because Register fills both and Unregister empties both.
 */
#include "game/ui/UiSelectableMapperManager.h"

#include <stdexcept>

#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/CustomSelectable.h"

namespace game {

UiSelectableMapperManager::UiSelectableMapperManager(WindowState& windowState,
                                                     kit::signals::SignalBus& signalBus,
                                                     kit::di::Container& container,
                                                     EWindowLayer windowLayer)
    : _windowState(windowState),
      _signalBus(signalBus),
      _container(container),
      _windowLayer(windowLayer) {}

UiSelectableMapperManager::~UiSelectableMapperManager() {
    // The selection hook is static and its listener captures this, so it must be removed before
    // the object goes away.
    Dispose();
}

void UiSelectableMapperManager::Initialize() {
    _disposables.Add(_signalBus.Subscribe<SignalFocusWindow>(
        _windowLayer, [this](const SignalFocusWindow& signal) { OnFocus(signal); }));
    _changeSelectListener = CustomSelectable::OnChangeSelect().AddListener(
        [this](engine::Selectable& control) { OnChangeSelect(control); });
}

void UiSelectableMapperManager::Dispose() {
    // Resetting the id makes a repeated call skip the removal, which matters because the
    // destructor calls Dispose again.
    if (_changeSelectListener) {
        CustomSelectable::OnChangeSelect().RemoveListener(*_changeSelectListener);
        _changeSelectListener.reset();
    }
    _disposables.Dispose();
}

void UiSelectableMapperManager::Register(const std::string& name,
                                         engine::Selectable& defaultSelectable) {
    if (_defaultSelectables.contains(name)) {
        throw std::invalid_argument("[UiSelectableMapperManager] The Window(" + name +
                                    ") is registered already; unregister it before registering "
                                    "it again");
    }
    _defaultSelectables.emplace(name, &defaultSelectable);
    // Until another control is selected, the default also counts as the last one.
    _lastSelectables.insert_or_assign(name, &defaultSelectable);
}

void UiSelectableMapperManager::ChangeCurrent(const std::string& name,
                                              engine::Selectable& selectable) {
    if (!_defaultSelectables.contains(name)) {
        throw std::invalid_argument("The Window(" + name + ") must be registered first");
    }
    _lastSelectables.insert_or_assign(name, &selectable);
}

void UiSelectableMapperManager::Unregister(const std::string& name) {
    _defaultSelectables.erase(name);
    _lastSelectables.erase(name);
}

// Returns null for an unregistered name. A remembered control that is gone or not interactable is
// replaced by the default, and the replacement is stored: with default A and last B, disabling B
// makes Get return A, and A stays remembered even if B is enabled again later.
engine::Selectable* UiSelectableMapperManager::Get(const std::string& name) {
    const auto last = _lastSelectables.find(name);
    if (last == _lastSelectables.end()) {
        return nullptr;
    }
    engine::Selectable* current = last->second.Get();
    if (current == nullptr || !current->Interactable()) {
        const auto fallback = _defaultSelectables.find(name);
        last->second = fallback != _defaultSelectables.end() ? fallback->second : nullptr;
    }
    return last->second.Get();
}

std::string UiSelectableMapperManager::WindowName(const WindowType& type) const {
    IWindow* window = type.Resolve(_container);
    if (window == nullptr) {
        throw std::invalid_argument("[UiSelectableMapperManager] No window of type " + type.Name() +
                                    " is registered in this scope; register the window before "
                                    "its selectables");
    }
    return window->Name();
}

void UiSelectableMapperManager::OnFocus(const SignalFocusWindow& signal) {
    if (signal.Window == nullptr) {
        return;
    }
    engine::Selectable* selectable = Get(signal.Window->Name());
    if (selectable == nullptr) {
        return;
    }
    selectable->Select();
    // Called directly as well, so the selection highlight shows at once even when the event
    // system already had this control selected.
    engine::BaseEventData eventData(engine::EventSystem::Current(selectable->GetGameObject()));
    selectable->OnSelect(eventData);
}

void UiSelectableMapperManager::OnChangeSelect(engine::Selectable& control) {
    // The hook reports a control without its window, so the selection is credited to the layer's
    // current window. Checking the registration first keeps ChangeCurrent from throwing for
    // windows that never registered.
    const std::optional<std::string>& name = _windowState.CurrentWindowName();
    if (name && _defaultSelectables.contains(*name)) {
        ChangeCurrent(*name, control);
    }
}

}  // namespace game
