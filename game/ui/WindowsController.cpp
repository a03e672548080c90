/*
 * Keeps one layer's windows on a stack and turns bus signals into state changes on them. An open
 * request finds the window, covers the current top, pushes the new one and announces it; a back
 * request pops the top, announces the close and restores what lies beneath. Both paths end in
 * ActiveAndFocus, which updates the shared WindowState and fires the active and focus signals. The
 * stack holds normal windows and pop-ups alike, while _window tracks the normal one, and comparing
 * the two tells a back step how much to restore.
 */
#include "game/ui/WindowsController.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowMarkers.h"

namespace game {

namespace {

bool IsPopUp(const IWindow& window) {
    return dynamic_cast<const IPopUp*>(&window) != nullptr;
}

bool KeepsVisible(const IWindow& window) {
    return dynamic_cast<const INoneHidden*>(&window) != nullptr;
}

}  // namespace

WindowsController::WindowsController(kit::di::Container& container,
                                     kit::signals::SignalBus& signalBus,
                                     std::vector<IWindow*> windows, WindowState& windowState,
                                     EWindowLayer windowLayer)
    : _container(container),
      _signalBus(signalBus),
      _windows(std::move(windows)),
      _windowState(windowState),
      _windowLayer(windowLayer) {}

void WindowsController::Initialize() {
    // The handlers capture this, so the subscriptions must not outlive the controller; Dispose
    // ends them.
    _disposables.Add(_signalBus.Subscribe<SignalOpenWindow>(
        _windowLayer, [this](const SignalOpenWindow& signal) { OnOpen(signal); }));
    _disposables.Add(_signalBus.Subscribe<SignalBackWindow>(_windowLayer, [this] { OnBack(); }));
    _disposables.Add(
        _signalBus.Subscribe<SignalOpenRootWindow>(_windowLayer, [this] { OnOpenRootWindow(); }));
}

void WindowsController::Dispose() {
    _disposables.Dispose();
}

void WindowsController::OnOpen(const SignalOpenWindow& signal) {
    IWindow* window = nullptr;
    std::string asked;
    // A type is resolved through the container, while a name is searched in the injected list.
    // Type wins if both are set.
    if (signal.Type) {
        window = signal.Type->Resolve(_container);
        asked = "of type " + signal.Type->Name();
    } else if (signal.Name) {
        window = FindByName(*signal.Name);
        asked = "named \"" + *signal.Name + "\"";
    }
    if (window == nullptr) {
        engine::Log::Error("[WindowsController] Can't open the window " + asked + " on layer " +
                           std::string(ToString(_windowLayer)) +
                           ": no such window is registered in this scope; register it with "
                           "BindInterfacesAndSelfTo<TWindow>().AsSingle() in the scope's "
                           "installer");
        return;
    }
    Open(*window);
}

IWindow* WindowsController::FindByName(const std::string& name) const {
    for (IWindow* window : _windows) {
        // The comparison is exact, and the first of several windows sharing a name wins.
        if (window->Name() == name) {
            return window;
        }
    }
    return nullptr;
}

void WindowsController::Open(IWindow& window) {
    const bool isPopUp = IsPopUp(window);
    if (!_windowsStack.empty()) {
        // Covering comes before the push, because CoverTop walks the stack from its back and must
        // start at the old top, not at the new window.
        CoverTop(*_windowsStack.back(), isPopUp);
    }
    // The stack does not look for the window on it: opening an open window stacks it again.
    _windowsStack.push_back(&window);
    window.SetState(UiWindowState::IsActiveAndFocus);
    ActiveAndFocus(window, isPopUp);
}

void WindowsController::CoverTop(IWindow& top, bool newIsPopUp) {
    const bool keepsVisible = KeepsVisible(top);
    const UiWindowState& covered =
        keepsVisible ? UiWindowState::IsActiveNotFocus : UiWindowState::NotActiveNotFocus;
    // With A, P1, P2 on the stack and P1, P2 pop-ups, opening a normal window hides A and P2. P1
    // is hidden here only if it is INoneHidden; otherwise it already was when P2 opened over it.
    if (IsPopUp(top) && !newIsPopUp) {
        // The whole pop-up group and the normal window under it vanish under the new window.
        const std::vector<IWindow*> previous = GetPreviouslyOpenedWindows();
        const std::vector<IWindow*> popUps = GetPopupsOpened(previous);
        previous.back()->SetState(UiWindowState::NotActiveNotFocus);
        for (IWindow* popUp : popUps) {
            popUp->SetState(UiWindowState::NotActiveNotFocus);
        }
    } else if (IsPopUp(top)) {
        // Pop-up over pop-up: just the old top changes, and the normal window below keeps the
        // state it has.
        top.SetState(covered);
    } else if (!newIsPopUp) {
        if (_window != nullptr) {
            _window->SetState(covered);
        }
    } else if (_window != nullptr) {
        // The window under a pop-up stays visible and only loses the focus.
        _window->SetState(UiWindowState::IsActiveNotFocus);
    }
}

void WindowsController::ActiveAndFocus(IWindow& window, bool isPopUp) {
    // A pop-up leaves _window alone, so it keeps naming the normal window beneath, which CoverTop
    // and OpenPreviousWindows rely on.
    if (!isPopUp) {
        _window = &window;
    }
    // Written before the signals go out, so a listener that reads the current name finds this
    // window. Pop-ups set the name too.
    _windowState.SetCurrentWindowName(window.Name());
    _signalBus.FireId(_windowLayer, SignalActiveWindow{&window});
    _signalBus.FireId(_windowLayer, SignalFocusWindow{&window});
}

void WindowsController::OnBack() {
    if (_windowsStack.empty()) {
        return;
    }
    IWindow* top = _windowsStack.back();
    if (dynamic_cast<INoneBack*>(top) != nullptr) {
        return;
    }
    // Only windows derived from WindowBase can refuse through their controllers; others refuse by
    // being INoneBack.
    if (auto* windowBase = dynamic_cast<WindowBase*>(top); windowBase && !windowBase->HasBack()) {
        return;
    }
    // Popped first, so that OpenPreviousWindows starts from the window underneath. The close
    // signal precedes the active and focus signals of the window that returns.
    _windowsStack.pop_back();
    top->Back();
    _signalBus.FireId(_windowLayer, SignalCloseWindow{top});
    OpenPreviousWindows();
}

void WindowsController::OpenPreviousWindows() {
    if (_windowsStack.empty()) {
        return;
    }
    const std::vector<IWindow*> previous = GetPreviouslyOpenedWindows();
    const std::vector<IWindow*> popUps = GetPopupsOpened(previous);
    IWindow* first = GetFirstWindow();
    IWindow* current = _window;
    IWindow* target = first;
    // When first differs from current, the closed window was a normal one that covered a whole
    // group, so the normal window below must return as well. Closing P2 in A, P1, P2 leaves both
    // equal to A, and A is not touched.
    if (popUps.empty() || first != current) {
        // The normal window that was covered gets its state from before the cover back.
        target = previous.back();
        target->Back();
        _window = target;
    }
    if (popUps.empty()) {
        ActiveAndFocus(*target, false);
        return;
    }
    // The list runs deepest first, so its last entry is the top pop-up, the one that gets the
    // focus.
    target = popUps.back();
    target->Back();
    // The lower pop-ups were hidden together with the group, so they return only when the group
    // does; the last index is skipped because that pop-up has just been restored.
    if (first != current) {
        for (std::size_t i = 0; i + 1 < popUps.size(); ++i) {
            popUps[i]->Back();
        }
    }
    ActiveAndFocus(*target, true);
}

void WindowsController::OnOpenRootWindow() {
    while (_windowsStack.size() >= 2) {
        const std::size_t before = _windowsStack.size();
        OnBack();
        if (_windowsStack.size() == before) {
            return;  // the top window refuses back; asking again would change nothing
        }
    }
}

void WindowsController::Reset() {
    while (!_windowsStack.empty()) {
        const std::size_t before = _windowsStack.size();
        OnBack();
        // An unchanged size means the top refused to close; without this check the loop would
        // never end.
        if (_windowsStack.size() == before) {
            break;
        }
    }
    _window = nullptr;
}

std::vector<IWindow*> WindowsController::GetPreviouslyOpenedWindows() const {
    std::vector<IWindow*> previous;
    for (auto it = _windowsStack.rbegin(); it != _windowsStack.rend(); ++it) {
        previous.push_back(*it);
        // The normal window is added before the test, so it ends the list; pop-ups deeper in the
        // stack belong to another group.
        if (!IsPopUp(**it)) {
            break;
        }
    }
    return previous;
}

std::vector<IWindow*> WindowsController::GetPopupsOpened(const std::vector<IWindow*>& previous) {
    // Taken top first and handed out deepest first, as a stack of them would enumerate.
    std::vector<IWindow*> taken;
    for (std::size_t i = 0; i < previous.size(); ++i) {
        IWindow* window = previous[i];
        if (!IsPopUp(*window)) {
            break;
        }
        // The top pop-up counts whatever its markers. From P3, P2, P1, A with only P1 INoneHidden,
        // P3 and P1 are taken and returned as P1, P3.
        if (i == 0 || KeepsVisible(*window)) {
            taken.push_back(window);
        }
    }
    return {taken.rbegin(), taken.rend()};
}

IWindow* WindowsController::GetFirstWindow() const {
    for (auto it = _windowsStack.rbegin(); it != _windowsStack.rend(); ++it) {
        // Null when the stack is empty or holds pop-ups alone.
        if (!IsPopUp(**it)) {
            return *it;
        }
    }
    return nullptr;
}

}  // namespace game
