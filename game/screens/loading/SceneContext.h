#pragma once
// The scope object of a scene ("SceneContext" in scene files), on the object named
// "[GAME CONTEXT]" or "[MENU CONTEXT]". Loading its scene starts nothing: the scene change runs
// it once the scene is in place. Run builds the scene scope under a parent from the installer
// components of its own object (data-asset installers first, then the others, each in component
// order), injects every object of its scene into the new scope, then starts it. The scope ends
// with the component (when its scene is unloaded) or with End().

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace game {

class SceneContext : public engine::ComponentT<SceneContext> {
public:
    static constexpr std::string_view TypeName = "SceneContext";

    SceneContext() = default;
    /// A copy (of a template) starts without a scope.
    SceneContext(const SceneContext& other);
    ~SceneContext() override;

    /// Builds and starts the scope, named after this object, as a child of parent. If an
    /// installer, an injection or a start-up hook throws, the half-built scope is ended and the
    /// error propagates. Throws std::logic_error when the scope is already running.
    kit::di::Container& Run(kit::di::Container& parent);
    bool IsRunning() const { return _scope != nullptr; }
    /// The running scope; throws std::logic_error when it is not running.
    kit::di::Container& Scope() const;
    /// Ends the running scope (its teardown hooks run); does nothing when not running. A failing
    /// teardown hook's error propagates after the scope has ended.
    void End();

    /// The installer components of object in the order a scope runs them: those that are
    /// IDataAssetInstaller first, then the others, each group in component order.
    static std::vector<kit::di::IInstaller*> InstallersOf(const engine::GameObject& object);

protected:
    void OnDestroy() override;

private:
    void InjectScene(kit::di::Container& scope) const;

    std::unique_ptr<kit::di::Container> _scope;
};

}  // namespace game
