/*
 * Supplies the two steps the UI installers chain: UiTemplates::Get loads a view template and keeps
 * its handle, and CanvasCopy::Create turns a canvas template into a live object.
 */
#include "game/composition/UiPrefabTools.h"

#include <stdexcept>
#include <string>

#include "engine/scene/SceneRuntime.h"
#include "game/ui/ViewFactory.h"

namespace game {

// Every call adds a handle to _held, also for a name requested before, and none is released until
// this object ends.
const engine::GameObject& UiTemplates::Get(engine::AssetDatabase& assets, std::string_view name) {
    _held.push_back(assets.AcquirePrefab(std::string(engine::AssetDatabase::ViewPrefix) +
                                         std::string(name)));
    return _held.back().Get();
}

CanvasCopy CanvasCopy::Create(kit::di::Container& scope, const engine::GameObject& canvasTemplate,
                              bool inject) {
    // Both checks look at the template, so an unsuitable one throws before a copy exists that
    // would need removing.
    if (canvasTemplate.GetComponent<engine::Canvas>() == nullptr) {
        throw std::runtime_error("The canvas template '" + canvasTemplate.Name() +
                                 "' has no Canvas on its root");
    }
    if (canvasTemplate.GetComponentInChildren<engine::Camera>(true) == nullptr) {
        throw std::runtime_error("The canvas template '" + canvasTemplate.Name() +
                                 "' holds no camera among its children");
    }
    engine::GameObject& copy =
        inject ? ViewFactory::Instantiate(canvasTemplate, scope, nullptr)
               : scope.Resolve<engine::SceneRuntime>().Instantiate(canvasTemplate);
    // The pointers are borrowed from the copy: CanvasCopy destroys nothing, and they are valid
    // only while that object exists.
    return CanvasCopy{&copy, copy.GetComponent<engine::Canvas>(),
                      copy.GetComponentInChildren<engine::Camera>(true)};
}

}  // namespace game
