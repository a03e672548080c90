#pragma once
// The project's data assets ("ProjectPrefabsInstaller" in the project context's data): the
// template registry, the audio database, the effects registry, the common parameters and the
// game configuration, each bound as one shared instance (or the registered substitute). The
// settings name description files of the assets folder, relative to it:
//
//   {"type": "ProjectPrefabsInstaller", "prefabBase": "data/PrefabsBase.json",
//    "audioBase": "data/AudioBase.json", "fxBase": "data/FxBase.json"}
//
// The scope must hold engine::AssetDatabase and engine::AudioDevice.

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/composition/CommonParamsBase.h"
#include "game/screens/loading/IDataAssetInstaller.h"
#include "game/services/AudioBase.h"
#include "game/storage/PlayerSettingsBase.h"
#include "game/world/FxBase.h"
#include "game/world/PrefabsBase.h"
#include "kit/di/Container.h"

namespace game {

class ProjectPrefabsInstaller : public engine::ComponentT<ProjectPrefabsInstaller>,
                                public IDataAssetInstaller {
public:
    static constexpr std::string_view TypeName = "ProjectPrefabsInstaller";
    static void Describe(engine::TypeBuilder<ProjectPrefabsInstaller>& t) {
        t.Field("prefabBase", &ProjectPrefabsInstaller::_prefabBase)
            .Field("audioBase", &ProjectPrefabsInstaller::_audioBase)
            .Field("fxBase", &ProjectPrefabsInstaller::_fxBase);
    }

    /// Reads the three descriptions now (the assets live as long as this installer, which is
    /// the project context's and so the run's; copies of the installer share them); throws naming
    /// the file when one is missing or bad.
    void InstallBindings(kit::di::Container& container) override;

private:
    std::string _prefabBase = "data/PrefabsBase.json";
    std::string _audioBase = "data/AudioBase.json";
    std::string _fxBase = "data/FxBase.json";
    std::shared_ptr<PrefabsBase> _prefabs;
    std::shared_ptr<AudioBase> _audio;
    std::shared_ptr<FxBase> _fx;
    std::string _playerSettingsBase = "data/PlayerSettingsBase.json";
    std::shared_ptr<PlayerSettingsBase> _playerSettings;
    std::shared_ptr<CommonParamsBase> _commonParams;
    std::shared_ptr<GameConfig> _gameConfig;
};

}  // namespace game
