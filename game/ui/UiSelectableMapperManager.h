#pragma once
// The layer's ISelectableMapper. It listens to the layer's focus signal (to restore a window's
// control) and to the process-wide selection hook of the custom controls (to remember the
// control selected in the layer's current window). Installed by SimpleUiInstaller with start-up
// order -1001, before the window stack.

#include <map>
#include <optional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/EWindowLayer.h"
#include "game/ui/ISelectableMapper.h"
#include "game/ui/WindowSignals.h"
#include "game/ui/WindowState.h"
#include "kit/di/Container.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/rx/CompositeDisposable.h"
#include "kit/signals/SignalBus.h"

namespace engine {
class Selectable;
}

namespace game {

class UiSelectableMapperManager : public ISelectableMapper,
                                  public kit::di::IInitializable,
                                  public kit::di::IDisposable {
public:
    using Inject =
        kit::di::Deps<WindowState&, kit::signals::SignalBus&, kit::di::Container&, EWindowLayer>;
    using Interfaces =
        kit::di::Interfaces<ISelectableMapper, kit::di::IInitializable, kit::di::IDisposable>;

    UiSelectableMapperManager(WindowState& windowState, kit::signals::SignalBus& signalBus,
                              kit::di::Container& container, EWindowLayer windowLayer);
    ~UiSelectableMapperManager() override;
    UiSelectableMapperManager(const UiSelectableMapperManager&) = delete;
    UiSelectableMapperManager& operator=(const UiSelectableMapperManager&) = delete;

    using ISelectableMapper::ChangeCurrent;
    using ISelectableMapper::Get;
    using ISelectableMapper::Register;
    using ISelectableMapper::Unregister;

    void Register(const std::string& name, engine::Selectable& defaultSelectable) override;
    void ChangeCurrent(const std::string& name, engine::Selectable& selectable) override;
    void Unregister(const std::string& name) override;
    engine::Selectable* Get(const std::string& name) override;
    std::string WindowName(const WindowType& type) const override;

    /// Starts listening to the layer's focus and to the custom controls' selections.
    void Initialize() override;
    /// Stops listening.
    void Dispose() override;

private:
    void OnFocus(const SignalFocusWindow& signal);
    void OnChangeSelect(engine::Selectable& control);

    WindowState& _windowState;
    kit::signals::SignalBus& _signalBus;
    kit::di::Container& _container;
    EWindowLayer _windowLayer;
    std::map<std::string, engine::Ref<engine::Selectable>> _lastSelectables;
    std::map<std::string, engine::Ref<engine::Selectable>> _defaultSelectables;
    kit::rx::CompositeDisposable _disposables;
    std::optional<engine::UiEvent<engine::Selectable&>::ListenerId> _changeSelectListener;
};

}  // namespace game
