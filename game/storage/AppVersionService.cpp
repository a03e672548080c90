/*
 * Holds a version text taken from the engine or the caller and stores it unparsed, so a malformed
 * text is still written by Initialize and fails only in GetVersion.
 */
#include "game/storage/AppVersionService.h"

#include <utility>

#include "engine/net/ApplicationVersion.h"

namespace game {

AppVersionService::AppVersionService(IPlayerPrefsManager& playerPrefs)
    : AppVersionService(playerPrefs, std::string(engine::ApplicationVersion())) {}

AppVersionService::AppVersionService(IPlayerPrefsManager& playerPrefs, std::string versionText)
    : _playerPrefs(playerPrefs), _versionText(std::move(versionText)) {}

void AppVersionService::Initialize() {
    _playerPrefs.SetValue(AppVersionKey, _versionText);
    _playerPrefs.Save();
}

}  // namespace game
