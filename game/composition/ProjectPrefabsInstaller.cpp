/*
 * Loads the project's data files and then offers each resulting object to the container under its
 * interface. The shared pointer members own the objects, while each binding call is handed only a
 * reference. All reads come before the first bind, so a read that throws leaves none of these
 * bindings behind.
 */
#include "game/composition/ProjectPrefabsInstaller.h"

#include <memory>

#include "engine/scene/AssetDatabase.h"
#include "engine/storage/RealFileSystem.h"
#include "game/composition/CommonParamsBase.h"
#include "game/services/AudioBase.h"
#include "game/services/AudioDeviceClipLoader.h"
#include "game/storage/PlayerSettingsBase.h"
#include "game/util/ResourceSubstitute.h"
#include "game/world/FxBase.h"
#include "game/world/PrefabsBase.h"

namespace game {

void ProjectPrefabsInstaller::InstallBindings(kit::di::Container& container) {
    auto& assets = container.Resolve<engine::AssetDatabase>();
    AudioDeviceClipLoader clips(container.Resolve<engine::AudioDevice>());
    _prefabs = PrefabsBase::ReadFile(assets, assets.Root() / _prefabBase);
    _audio = AudioBase::ReadFile(clips, assets.Root() / _audioBase);
    _fx = FxBase::ReadFile(assets, assets.Root() / _fxBase);
    // The defaults of a player without a stored settings record.
    _playerSettings = std::make_shared<PlayerSettingsBase>(PlayerSettingsBase::FromFile(
        engine::RealFileSystem::Shared(), assets.Root() / _playerSettingsBase));
    // No file feeds these two objects: they hold whatever their default constructors set.
    _commonParams = std::make_shared<CommonParamsBase>();
    _gameConfig = std::make_shared<GameConfig>();
    // Each bind dereferences its member, so the assignments above must come first.
    ResourceSubstitute::BindFromSubstitute<IPrefabsBase>(container, *_prefabs);
    ResourceSubstitute::BindFromSubstitute<IAudioBase>(container, *_audio);
    ResourceSubstitute::BindFromSubstitute<IFxBase>(container, *_fx);
    ResourceSubstitute::BindFromSubstitute<IPlayerSettingsBase>(container, *_playerSettings);
    ResourceSubstitute::BindFromSubstitute<ICommonParamsBase>(container, *_commonParams);
    ResourceSubstitute::BindFromSubstitute<IGameConfig>(container, *_gameConfig);
}

}  // namespace game
