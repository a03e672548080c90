#pragma once
// What the UI installers of every scope share: view templates held for the scope's life (a
// scene change releases unused assets, and views are made when first needed), and the canvas of
// a scope copied from its template together with the camera among its children.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "kit/di/Container.h"

namespace game {

/// View templates read from assets/views and kept until this object ends.
class UiTemplates {
public:
    /// The template of assets/views/<name>.json; throws (SceneFileError) naming the file.
    const engine::GameObject& Get(engine::AssetDatabase& assets, std::string_view name);

private:
    std::vector<engine::PrefabHandle> _held;
};

struct CanvasCopy {
    engine::GameObject* Object = nullptr;
    engine::Canvas* Canvas = nullptr;
    /// The camera of the template's children.
    engine::Camera* Camera = nullptr;

    /// Makes canvasTemplate's copy at the root of the active scene: injected from scope when
    /// inject (the copy's components get their dependencies), a plain copy otherwise. Throws
    /// std::runtime_error when the template holds no Canvas or no camera among its children.
    static CanvasCopy Create(kit::di::Container& scope, const engine::GameObject& canvasTemplate,
                             bool inject);
};

}  // namespace game
