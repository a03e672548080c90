#pragma once
// The splash scope's interface ("SplashUiPrefabInstaller"): the splash canvas, copied through the
// container, and the splash screen's controller with its view under it.
//
//   {"type": "SplashUiPrefabInstaller", "canvas": "SplashCanvas", "splash": "SplashScreenView"}

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/composition/UiPrefabTools.h"
#include "game/screens/loading/IDataAssetInstaller.h"

namespace game {

class SplashUiPrefabInstaller : public engine::ComponentT<SplashUiPrefabInstaller>,
                                public IDataAssetInstaller {
public:
    static constexpr std::string_view TypeName = "SplashUiPrefabInstaller";
    static void Describe(engine::TypeBuilder<SplashUiPrefabInstaller>& t) {
        t.Field("canvas", &SplashUiPrefabInstaller::_canvas)
            .Field("splash", &SplashUiPrefabInstaller::_splash);
    }

    void InstallBindings(kit::di::Container& container) override;

private:
    std::string _canvas = "SplashCanvas";
    std::string _splash = "SplashScreenView";
    UiTemplates _templates;
};

}  // namespace game
