#include "game/ui/WindowKeys.h"

#include <array>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/ui/IWindowKeys.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowMarkers.h"

namespace game {

namespace {

using engine::EKey;

// Each command and the keys that give it, in the order they are looked at.
constexpr std::array<std::pair<EKey, EKey>, 5> CommandKeys{{
    {EKey::Escape, EKey::Escape},
    {EKey::GamepadB, EKey::Escape},
    {EKey::P, EKey::P},
    {EKey::GamepadStart, EKey::P},
    {EKey::R, EKey::R},
}};

// Keys that mean the player navigates without a pointer.
constexpr std::array<EKey, 16> NavigationKeys{
    EKey::Left,     EKey::Right,        EKey::Up,       EKey::Down,
    EKey::Enter,    EKey::Escape,       EKey::Tab,      EKey::GamepadA,
    EKey::GamepadB, EKey::GamepadStart, EKey::DpadLeft, EKey::DpadRight,
    EKey::DpadUp,   EKey::DpadDown,     EKey::P,        EKey::R,
};

bool OfferTo(const IWindow& window, EKey key, bool shortcut) {
    const auto* base = dynamic_cast<const WindowBase*>(&window);
    if (base == nullptr) {
        return false;
    }
    for (IUiController* controller : base->Controllers()) {
        auto* keys = dynamic_cast<IWindowKeys*>(controller);
        if (keys != nullptr && (shortcut ? keys->OnShortcutKey(key) : keys->OnWindowKey(key))) {
            return true;
        }
    }
    return false;
}

bool IsUsable(const engine::Selectable* s) {
    return s != nullptr && s->IsActive() && s->IsInteractable();
}

}  // namespace

WindowKeys::WindowKeys(IWindowsController& windows, std::vector<IWindow*> allWindows,
                       ISelectableMapper& mapper, kit::signals::SignalBus& signalBus,
                       engine::Input* input, UiInputMode* mode, EWindowLayer layer)
    : _windows(windows),
      _mapper(mapper),
      _signalBus(signalBus),
      _input(input),
      _mode(mode),
      _layer(layer),
      _allWindows(std::move(allWindows)) {}

WindowKeys::~WindowKeys() {
    Dispose();
}

void WindowKeys::Initialize() {
    _disposables.Add(_signalBus.Subscribe<SignalFocusWindow>(
        _layer, [this](const SignalFocusWindow& signal) { OnFocus(signal); }));
}

void WindowKeys::Dispose() {
    _disposables.Dispose();
}

void WindowKeys::Tick() {
    if (_input == nullptr) {
        return;
    }
    TrackInputMode(*_input);
    for (const auto& [pressed, command] : CommandKeys) {
        // One command a frame: Escape that opens the pause menu must not also close it.
        if (_input->GetKeyDown(pressed) && Dispatch(command)) {
            return;
        }
    }
}

void WindowKeys::TrackInputMode(const engine::Input& input) {
    if (input.GetMouseButtonDown(0)) {
        Mode().SetKeysInUse(false);
        return;
    }
    bool key = false;
    for (EKey k : NavigationKeys) {
        key = key || input.GetKeyDown(k);
    }
    if (!key) {
        return;
    }
    Mode().SetKeysInUse(true);
    // The first key after pointer use lands on the top window's first control rather than on
    // whatever control comes first in the scene. Another layer (the project's, with only the
    // black screen, say) may have seen the key first: that does not count until one selects.
    if (Mode().FirstControlSelected()) {
        return;
    }
    const std::vector<IWindow*>& stack = _windows.Windows();
    if (stack.empty()) {
        return;
    }
    if (_mapper.Get(stack.back()->Name()) != nullptr || SelectFirstControl(*stack.back())) {
        Mode().SetFirstControlSelected();
    }
}

bool WindowKeys::Dispatch(EKey key) {
    const std::vector<IWindow*>& stack = _windows.Windows();
    if (!stack.empty() && OfferTo(*stack.back(), key, false)) {
        return true;
    }
    for (IWindow* window : _allWindows) {
        if (window != nullptr && OfferTo(*window, key, true)) {
            return true;
        }
    }
    return false;
}

bool WindowKeys::SelectFirstControl(const IWindow& window) {
    const auto* base = dynamic_cast<const WindowBase*>(&window);
    if (base == nullptr) {
        return false;
    }
    for (IUiController* controller : base->Controllers()) {
        const auto* defaults = dynamic_cast<const IDefaultSelectable*>(controller);
        engine::Selectable* first = defaults != nullptr ? defaults->DefaultSelectable() : nullptr;
        if (!IsUsable(first)) {
            continue;
        }
        engine::EventSystem* events = engine::EventSystem::Current(first->GetGameObject());
        if (events == nullptr || events->AlreadySelecting()) {
            return false;
        }
        events->SetSelectedGameObject(&first->GetGameObject());
        return true;
    }
    return false;
}

void WindowKeys::OnFocus(const SignalFocusWindow& signal) {
    // A window the mapper remembers a control for has had it put back already.
    if (signal.Window == nullptr || !Mode().KeysInUse() ||
        _mapper.Get(signal.Window->Name()) != nullptr) {
        return;
    }
    SelectFirstControl(*signal.Window);
}

}  // namespace game
