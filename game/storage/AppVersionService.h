#pragma once
// The installed application version: recorded in the preference store at start-up, read from the
// build itself. Library service; the game's own scopes do not bind it.

#include <string>

#include "game/storage/IAppVersionService.h"
#include "game/storage/IPlayerPrefsManager.h"
#include "game/storage/Version.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"

namespace game {

class AppVersionService : public IAppVersionService, public kit::di::IInitializable {
public:
    static constexpr const char* AppVersionKey = "AppVersion";

    using Inject = kit::di::Deps<IPlayerPrefsManager&>;
    using Interfaces = kit::di::Interfaces<IAppVersionService, kit::di::IInitializable>;

    /// For the running build: the version text comes from the build.
    explicit AppVersionService(IPlayerPrefsManager& playerPrefs);
    /// With a given version text, for tools and tests.
    AppVersionService(IPlayerPrefsManager& playerPrefs, std::string versionText);

    /// Writes the version text under "AppVersion" and saves the store.
    void Initialize() override;
    /// Throws std::invalid_argument when the build's version text is malformed.
    Version GetVersion() override { return Version::FromString(_versionText); }

private:
    IPlayerPrefsManager& _playerPrefs;
    std::string _versionText;
};

}  // namespace game
