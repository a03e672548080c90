#pragma once
// The platform objects that the executable owns for the whole run and hands to the project
// scope: the frame, the scenes, physics, input, timers, tweens, storage, network and audio.
// PlatformInstaller binds each one from its instance; none of them is owned by the scope.

#include "engine/audio/AudioDevice.h"
#include "engine/core/FrameClock.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/net/QuitRequest.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/storage/BackgroundJobs.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "game/gameplay/ILevelUndo.h"
#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"
#include "kit/rx/FrameScheduler.h"
#include "kit/rx/MainThreadDispatcher.h"
#include "kit/tween/TweenManager.h"

namespace game {

struct EngineServices {
    engine::SceneRuntime* Runtime = nullptr;
    engine::SceneManager* Scenes = nullptr;
    engine::AssetDatabase* Assets = nullptr;
    const engine::FrameClock* Clock = nullptr;
    engine::PhysicsWorld* Physics = nullptr;
    engine::Input* Input = nullptr;
    engine::Screen* Screen = nullptr;
    kit::rx::FrameScheduler* Timers = nullptr;
    kit::rx::MainThreadDispatcher* Dispatcher = nullptr;
    kit::tween::TweenManager* Tweens = nullptr;
    engine::DataFolder* Data = nullptr;
    engine::PreferenceStore* Preferences = nullptr;
    engine::BackgroundJobs* Jobs = nullptr;
    engine::HttpClient* Http = nullptr;
    engine::AudioDevice* Audio = nullptr;
    engine::QuitRequest* Quit = nullptr;
    /// Optional: the undo of cuts, where the executable keeps what replaying a level needs.
    ILevelUndo* LevelUndo = nullptr;
};

class PlatformInstaller : public kit::di::IInstaller {
public:
    /// Every member of services but LevelUndo must be set.
    explicit PlatformInstaller(EngineServices services) : _services(services) {}

    /// Binds each platform object from its instance; throws std::invalid_argument naming the
    /// first one missing.
    void InstallBindings(kit::di::Container& container) override;

private:
    EngineServices _services;
};

}  // namespace game
