#pragma once
// The window stack of one layer. It hears the layer's open, back and root requests and decides,
// on each, which windows are visible, which one has the focus and how their views are stacked:
// a normal window hides the one under it, a pop-up leaves it visible without the focus, and a
// back step restores exactly what was on screen before the closed window opened.
//
// Registered once per scope by SimpleUiInstaller; callers never talk to it, they fire signals
// (SignalExtensions).

#include <vector>

#include "game/ui/EWindowLayer.h"
#include "game/ui/IWindow.h"
#include "game/ui/IWindowsController.h"
#include "game/ui/WindowSignals.h"
#include "game/ui/WindowState.h"
#include "kit/di/Container.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/rx/CompositeDisposable.h"
#include "kit/signals/SignalBus.h"

namespace game {

class WindowsController : public IWindowsController,
                          public kit::di::IInitializable,
                          public kit::di::IDisposable {
public:
    using Inject = kit::di::Deps<kit::di::Container&, kit::signals::SignalBus&,
                                 std::vector<IWindow*>, WindowState&, EWindowLayer>;
    using Interfaces =
        kit::di::Interfaces<IWindowsController, kit::di::IInitializable, kit::di::IDisposable>;

    WindowsController(kit::di::Container& container, kit::signals::SignalBus& signalBus,
                      std::vector<IWindow*> windows, WindowState& windowState,
                      EWindowLayer windowLayer);

    const std::vector<IWindow*>& Windows() const override { return _windowsStack; }
    void Reset() override;

    /// Subscribes to the layer's open, back and root requests.
    void Initialize() override;
    /// Ends the subscriptions.
    void Dispose() override;

    EWindowLayer Layer() const { return _windowLayer; }
    /// The current normal (not pop-up) window, or null.
    IWindow* CurrentWindow() const { return _window; }

private:
    void OnOpen(const SignalOpenWindow& signal);
    IWindow* FindByName(const std::string& name) const;
    void Open(IWindow& window);
    void CoverTop(IWindow& top, bool newIsPopUp);
    void ActiveAndFocus(IWindow& window, bool isPopUp);
    void OnBack();
    void OpenPreviousWindows();
    void OnOpenRootWindow();
    /// The top pop-ups down to the first normal window (included), top first.
    std::vector<IWindow*> GetPreviouslyOpenedWindows() const;
    /// The first pop-up of previous and the INoneHidden pop-ups after it, deepest first.
    static std::vector<IWindow*> GetPopupsOpened(const std::vector<IWindow*>& previous);
    IWindow* GetFirstWindow() const;

    kit::di::Container& _container;
    kit::signals::SignalBus& _signalBus;
    std::vector<IWindow*> _windows;
    WindowState& _windowState;
    EWindowLayer _windowLayer;
    std::vector<IWindow*> _windowsStack;
    kit::rx::CompositeDisposable _disposables;
    IWindow* _window = nullptr;
};

}  // namespace game
