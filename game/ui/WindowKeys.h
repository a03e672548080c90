#pragma once
// The keys of one window layer: Escape / pad B, P / pad Start and R go to the window on top (see
// IWindowKeys), at most one command per frame, so the window a key opens does not also take it.
// It also tracks whether the player is using keys or a pad: while they are, a window that gets
// the focus selects its first control (its controller's IDefaultSelectable), so Enter works at
// once; a pointer press ends that until the next key.

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "game/ui/EWindowLayer.h"
#include "game/ui/ISelectableMapper.h"
#include "game/ui/IWindow.h"
#include "game/ui/IWindowsController.h"
#include "game/ui/WindowSignals.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/rx/CompositeDisposable.h"
#include "kit/signals/SignalBus.h"

namespace game {

/// Whether the player is driving the menus with keys or a pad. One for the whole run, in the
/// project scope, so a scene change keeps it; a scope without one keeps its own.
/// Every layer shares it, so it also remembers whether the first control has been selected since
/// keys came into use: the layer that notices the first key need not be the one with a window.
class UiInputMode {
public:
    bool KeysInUse() const { return _keysInUse; }
    void SetKeysInUse(bool value) {
        if (value != _keysInUse) {
            _firstControlSelected = false;
        }
        _keysInUse = value;
    }
    /// Whether some layer selected its top window's first control since keys came into use.
    bool FirstControlSelected() const { return _firstControlSelected; }
    void SetFirstControlSelected() { _firstControlSelected = true; }

private:
    bool _keysInUse = false;
    bool _firstControlSelected = false;
};

class WindowKeys : public kit::di::IInitializable,
                   public kit::di::ITickable,
                   public kit::di::IDisposable {
public:
    using Inject = kit::di::Deps<IWindowsController&, std::vector<IWindow*>, ISelectableMapper&,
                                 kit::signals::SignalBus&, kit::di::Optional<engine::Input>,
                                 kit::di::Optional<UiInputMode>, EWindowLayer>;
    using Interfaces =
        kit::di::Interfaces<kit::di::IInitializable, kit::di::ITickable, kit::di::IDisposable>;

    /// input may be null (no keys then); mode may be null (this object keeps its own).
    /// allWindows: the layer's registered windows, which may take shortcuts.
    WindowKeys(IWindowsController& windows, std::vector<IWindow*> allWindows,
               ISelectableMapper& mapper, kit::signals::SignalBus& signalBus, engine::Input* input,
               UiInputMode* mode, EWindowLayer layer);
    ~WindowKeys() override;
    WindowKeys(const WindowKeys&) = delete;
    WindowKeys& operator=(const WindowKeys&) = delete;

    /// Listens to the layer's focus.
    void Initialize() override;
    /// Reads this frame's keys.
    void Tick() override;
    void Dispose() override;

    /// Offers key to the top window, then as a shortcut to all registered windows' controllers;
    /// true when one used it.
    bool Dispatch(engine::EKey key);
    /// Selects the first control of window (its controllers' default selectables, in order)
    /// that is active and interactable; false when it has none.
    static bool SelectFirstControl(const IWindow& window);
    bool KeysInUse() const { return Mode().KeysInUse(); }

private:
    UiInputMode& Mode() const { return _mode != nullptr ? *_mode : _ownMode; }
    void TrackInputMode(const engine::Input& input);
    void OnFocus(const SignalFocusWindow& signal);

    IWindowsController& _windows;
    ISelectableMapper& _mapper;
    kit::signals::SignalBus& _signalBus;
    engine::Input* _input;
    UiInputMode* _mode;
    mutable UiInputMode _ownMode;
    EWindowLayer _layer;
    std::vector<IWindow*> _allWindows;
    kit::rx::CompositeDisposable _disposables;
};

}  // namespace game
