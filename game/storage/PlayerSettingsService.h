#pragma once
// The settings record on its file store; every read goes to the store, so a file changed by
// another tool is seen at once.

#include <optional>

#include "game/storage/IDao.h"
#include "game/storage/IPlayerSettingsService.h"
#include "kit/di/Deps.h"

namespace game {

class PlayerSettingsService : public IPlayerSettingsService {
public:
    using Inject = kit::di::Deps<IDao<::game::PlayerSettings>&>;
    using Interfaces = kit::di::Interfaces<IPlayerSettingsService>;

    /// dao is not owned and must outlive this service.
    explicit PlayerSettingsService(IDao<::game::PlayerSettings>& dao) : _dao(dao) {}

    std::optional<::game::PlayerSettings> PlayerSettings() override {
        _playerSettings = _dao.Load();
        return _playerSettings;
    }

    void SaveSettings(const ::game::PlayerSettings& settings) override {
        _playerSettings = settings;
        _dao.Save(settings);
    }

private:
    IDao<::game::PlayerSettings>& _dao;
    std::optional<::game::PlayerSettings> _playerSettings;
};

}  // namespace game
