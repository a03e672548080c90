#pragma once
// The project scope's interface ("ProjectUiPrefabInstaller" in the project context's data): the
// project canvas, copied through the container and kept across scene changes, its camera drawn
// above every scene's (depth 10, depth buffer only), and the black screen's controller with its
// view under that canvas, hidden.
//
//   {"type": "ProjectUiPrefabInstaller", "canvas": "ProjectCanvas",
//    "eventSystem": "EventSystem", "blackScreen": "BlackScreenView"}
//
// eventSystem is kept for the scene data's sake; the executable makes the one event system.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/composition/UiPrefabTools.h"
#include "game/screens/loading/IDataAssetInstaller.h"

namespace game {

class ProjectUiPrefabInstaller : public engine::ComponentT<ProjectUiPrefabInstaller>,
                                 public IDataAssetInstaller {
public:
    static constexpr std::string_view TypeName = "ProjectUiPrefabInstaller";
    static constexpr float CameraDepth = 10.0f;
    static void Describe(engine::TypeBuilder<ProjectUiPrefabInstaller>& t) {
        t.Field("canvas", &ProjectUiPrefabInstaller::_canvas)
            .Field("eventSystem", &ProjectUiPrefabInstaller::_eventSystem)
            .Field("blackScreen", &ProjectUiPrefabInstaller::_blackScreen);
    }

    void InstallBindings(kit::di::Container& container) override;

private:
    std::string _canvas = "ProjectCanvas";
    std::string _eventSystem;
    std::string _blackScreen = "BlackScreenView";
    UiTemplates _templates;
};

}  // namespace game
