#pragma once
// The whole game in-process, headless, as the executable runs it: a GameHost over the shipped
// assets and a scratch data folder, driven frame by frame with taps on named UI elements and
// finger drags across world points of the level, and looked into (scenes, scopes, stage,
// windows, stored files).

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/Options.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiLocator.h"
#include "game/gameplay/CameraView.h"
#include "game/screens/loading/ISceneLoadingManager.h"
#include "game/screens/loading/SceneContext.h"
#include "game/ui/IWindow.h"
#include "game/ui/IWindowsController.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"
#include "kit/ecs/World.h"

namespace app::testing {

/// A data folder of its own per test, removed afterwards.
class ScratchData {
public:
    explicit ScratchData(const std::string& name)
        : _path(std::filesystem::temp_directory_path() /
                ("snipfall-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchData() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }
    std::string Read(const std::string& file) const {
        std::ifstream in(_path / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(_path / file) << text;
    }

private:
    std::filesystem::path _path;
};

/// Every in-process game plays into SDL's dummy audio driver, whatever the machine has: a missing
/// sound card would add its error line to the logs the tests count, and a real one would play.
inline void UseDummyAudio() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

inline Options HeadlessOptions(const std::filesystem::path& data, std::string scene) {
    UseDummyAudio();
    Options o;
    o.Headless = true;
    o.Assets = SNIPFALL_ASSETS;
    o.DataDir = data;
    o.Scene = std::move(scene);
    return o;
}

class Game {
public:
    explicit Game(const Options& options) : Host(options) { Host.Start(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Host.Frame();
        }
    }
    /// Runs frames until done() holds; false when it did not within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            Host.Frame();
        }
        return done();
    }

    /// The running scope of the loaded scene named scene, or null.
    kit::di::Container* SceneScope(const std::string& scene) {
        for (game::SceneContext* context : Host.Runtime().FindObjectsOfType<game::SceneContext>()) {
            if (context->GetGameObject().GetScene().Name() == scene && context->IsRunning()) {
                return &context->Scope();
            }
        }
        return nullptr;
    }
    /// The scope of the level being played; throws when none runs.
    kit::di::Container& Level() {
        for (engine::Scene* scene : Host.Scenes().LoadedScenes()) {
            if (scene->Name().rfind("Level_", 0) == 0) {
                if (kit::di::Container* scope = SceneScope(scene->Name())) {
                    return *scope;
                }
            }
        }
        throw std::runtime_error("no level is running");
    }
    bool LevelRunning(const std::string& name) { return SceneScope(name) != nullptr; }
    game::ISceneLoadingManager& Loading() {
        return Host.Project().Resolve<game::ISceneLoadingManager>();
    }
    /// Names of the windows on the level's stack, top first.
    std::vector<std::string> LevelWindows() {
        std::vector<std::string> names;
        const auto& windows = Level().Resolve<game::IWindowsController>().Windows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            names.push_back((*it)->Name());
        }
        return names;
    }
    std::string TopLevelWindow() {
        const auto names = LevelWindows();
        return names.empty() ? "" : names.front();
    }
    game::EGameStage Stage() {
        return game::EcsExtensions::GetGameStage(Level().Resolve<kit::ecs::World>())
            .Get<game::GameStageComponent>()
            .Value;
    }

    /// Whether the project's black screen (the only window of its stack) is open.
    bool BlackScreenOpen() {
        return !Host.Project().Resolve<game::IWindowsController>().Windows().empty();
    }
    bool Visible(std::string_view name) {
        return engine::UiLocator::ScreenCentreOf(Host.Runtime(), name).has_value();
    }
    /// A press and release at the centre of the visible UI element name, then one frame.
    void Tap(std::string_view name) {
        const auto at = engine::UiLocator::ScreenCentreOf(Host.Runtime(), name);
        if (!at) {
            throw std::runtime_error("no visible UI element named " + std::string(name));
        }
        Press(engine::EPointerAction::Down, *at);
        Press(engine::EPointerAction::Up, *at);
        Host.Frame();
    }
    /// A finger drawn from one world point to another on the level's cutting plane, one step a
    /// frame, then lifted.
    void Drag(engine::Vector3 from, engine::Vector3 to, int steps) {
        Press(engine::EPointerAction::Down, ScreenOf(from));
        Host.Frame();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Press(engine::EPointerAction::Move, ScreenOf(from + (to - from) * t));
            Host.Frame();
        }
        Press(engine::EPointerAction::Up, ScreenOf(to));
        Host.Frame();
    }
    /// A pointer event in the next frame.
    void Press(engine::EPointerAction action, engine::Vector2 at) {
        Host.QueueInput([action, at](engine::Input& input) { input.InjectPointer(action, at); });
    }
    engine::Vector2 ScreenOf(engine::Vector3 world) {
        auto views = Host.Runtime().FindObjectsOfType<game::CameraView>();
        if (views.empty()) {
            throw std::runtime_error("the level has no camera yet");
        }
        const engine::Vector3 p = views.front()->GetCamera().WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    GameHost Host;
};

}  // namespace app::testing
