#pragma once
// The window framework of one scope, for one layer: the selectable mapper (start-up order -1001),
// the window stack (-1000), the layer's WindowState, the six window signals and the layer's keys
// (WindowKeys, -999; the project layer also holds the run's UiInputMode). Both start-up
// orders are negative so that they listen before any ordinary start-up hook can open a window.
// The scope's signal bus must be its own (a child of the project's bus in scene scopes), since
// each scope declares the signals of its layer.
//
// A component of the scope's object in scene data: "SimpleUiInstaller": {"windowLayer": 0}

#include <string_view>

#include "engine/scene/Component.h"
#include "game/ui/EWindowLayer.h"
#include "kit/di/IInstaller.h"

namespace game {

class SimpleUiInstaller : public engine::ComponentT<SimpleUiInstaller>, public kit::di::IInstaller {
public:
    static constexpr std::string_view TypeName = "SimpleUiInstaller";
    /// In files: windowLayer (0 Local, 1 Project, 2 Cheat).
    static void Describe(engine::TypeBuilder<SimpleUiInstaller>& t) {
        t.Field("windowLayer", &SimpleUiInstaller::_windowLayer);
    }

    SimpleUiInstaller() = default;
    explicit SimpleUiInstaller(EWindowLayer windowLayer) : _windowLayer(windowLayer) {}

    EWindowLayer WindowLayer() const { return _windowLayer; }
    void SetWindowLayer(EWindowLayer layer) { _windowLayer = layer; }

    void InstallBindings(kit::di::Container& container) override;

private:
    EWindowLayer _windowLayer = EWindowLayer::Local;
};

}  // namespace game
