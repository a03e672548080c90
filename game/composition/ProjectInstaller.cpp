#include "game/composition/ProjectInstaller.h"

#include <string>

#include "engine/storage/PreferenceStore.h"
#include "game/gameplay/HintSession.h"
#include "game/screens/loading/SceneLoadingManager.h"
#include "game/screens/menus/BlackScreenWindow.h"
#include "game/services/IGameAnalyticsClient.h"
#include "game/services/ISocialClient.h"
#include "game/services/KoAudioInitializer.h"
#include "game/services/KoAudioMusic.h"
#include "game/storage/BackgroundJobsTicker.h"
#include "game/storage/CommonPlayerDataInstaller.h"
#include "game/storage/DataPool.h"
#include "game/storage/DefaultSeparateThreadExecutor.h"
#include "game/storage/GameDataManager.h"
#include "game/storage/LocalStorageDao.h"
#include "game/storage/PersistancePlayerPrefsManager.h"
#include "game/storage/PlayerSettings.h"
#include "game/storage/PlayerSettingsService.h"
#include "game/storage/ThreadedLocalStorageDao.h"
#include "game/util/ResourceSubstitute.h"
#include "game/world/GameState.h"
#include "game/world/GameStateService.h"
#include "kit/rx/MainThreadDispatcher.h"
#include "kit/signals/SignalBus.h"

namespace game {

void ProjectInstaller::InstallBindings(kit::di::Container& container) {
    // The dispatcher belongs to the executable, which runs it first thing every frame; asking
    // for it here makes a project scope without one fail now rather than at the first post.
    container.Resolve<kit::rx::MainThreadDispatcher>();
    container.Bind<kit::signals::SignalBus>().AsSingle();
    // The hint's losses and requests outlive the level's reloads.
    container.Bind<HintSession>().AsSingle();
    CommonPlayerDataInstaller::InstallServices(container);
    container.Resolve<ISocialClient>().Init();
    container.Resolve<IGameAnalyticsClient>().Initialize();

    container.Bind<IDao<GameState>>()
        .To<ThreadedLocalStorageDao<GameState>>()
        .WithArguments(std::string(GameStateFile))
        .AsTransient();
    container.BindInterfacesTo<DefaultSeparateThreadExecutor<std::string>>().AsSingle();
    container.BindInterfacesTo<DefaultSeparateThreadExecutor<DataPoolPtr>>().AsSingle();
    container.BindInterfacesTo<DefaultSeparateThreadExecutor<void>>().AsSingle();
    // The executors' jobs report back on the main thread, once per frame.
    container.BindInterfacesTo<BackgroundJobsTicker>().AsSingle();

    ResourceSubstitute::BindSubstituteInterfacesTo<ISceneLoadingManager, SceneLoadingManager>(
        container)
        .AsSingle();
    ResourceSubstitute::BindSubstituteInterfacesTo<IGameStateService<GameState>, GameStateService>(
        container)
        .AsSingle();
    ResourceSubstitute::BindSubstituteInterfacesTo<IPlayerSettingsService, PlayerSettingsService>(
        container)
        .AsSingle();
    ResourceSubstitute::BindFromSubstitute<IPlayerPrefsManager, PersistancePlayerPrefsManager>(
        container)
        .AsSingle();
    container.BindInterfacesTo<KoAudioInitializer>().AsSingle().Eager();
    // After the initializer, so that the loop starts with the switch it has settled.
    container.BindInterfacesAndSelfTo<KoAudioMusic>().AsSingle().Eager();
    container.Bind<IDao<PlayerSettings>>()
        .To<LocalStorageDao<PlayerSettings>>()
        .WithArguments(std::string(PlayerSettingsFile))
        .AsTransient();
    container.BindInterfacesAndSelfTo<GameDataManager>().AsSingle();
    BindWindows(container);
}

void ProjectInstaller::BindWindows(kit::di::Container& container) {
    container.BindInterfacesAndSelfTo<BlackScreenWindow>().AsSingle();
}

}  // namespace game
