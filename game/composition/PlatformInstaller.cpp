/*
 * Makes the executable's long-lived engine objects available for injection. InstallBindings passes
 * each required pointer through BindPlatform, which either rejects null or binds the object; the
 * undo service is optional and handled apart.
 */
#include <stdexcept>
#include <string>

#include "game/composition/EngineServices.h"

namespace game {

namespace {

// T is deduced from the pointer and is the type the object is bound under; what only names it in
// the error.
template <typename T>
void BindPlatform(kit::di::Container& container, T* instance, const char* what) {
    if (instance == nullptr) {
        throw std::invalid_argument(std::string("[PlatformInstaller] The platform object '") +
                                    what + "' is missing: set it before the project scope starts");
    }
    container.Bind<T>().FromInstance(*instance);
}

}  // namespace

void PlatformInstaller::InstallBindings(kit::di::Container& container) {
    const EngineServices& s = _services;
    // The first null pointer in this order stops the installation. With Physics and Audio both
    // null, the error names PhysicsWorld, and the four objects before it are already bound.
    BindPlatform(container, s.Runtime, "SceneRuntime");
    BindPlatform(container, s.Scenes, "SceneManager");
    BindPlatform(container, s.Assets, "AssetDatabase");
    // The frame loop owns the clock and alone advances it; everybody else takes it const.
    BindPlatform(container, const_cast<engine::FrameClock*>(s.Clock), "FrameClock");
    BindPlatform(container, s.Physics, "PhysicsWorld");
    BindPlatform(container, s.Input, "Input");
    BindPlatform(container, s.Screen, "Screen");
    BindPlatform(container, s.Timers, "FrameScheduler");
    BindPlatform(container, s.Dispatcher, "MainThreadDispatcher");
    BindPlatform(container, s.Tweens, "TweenManager");
    BindPlatform(container, s.Data, "DataFolder");
    BindPlatform(container, s.Preferences, "PreferenceStore");
    BindPlatform(container, s.Jobs, "BackgroundJobs");
    BindPlatform(container, s.Http, "HttpClient");
    BindPlatform(container, s.Audio, "AudioDevice");
    BindPlatform(container, s.Quit, "QuitRequest");
    // A null pointer leaves ILevelUndo unbound here, so its users have to cope with its absence.
    if (s.LevelUndo != nullptr) {
        container.Bind<ILevelUndo>().FromInstance(*s.LevelUndo);
    }
}

}  // namespace game
