/*
 * Binds the event log and the clients into the given container as single instances. The uploader
 * depends on the settings this installer was built with.
 */
#include "game/services/AnalyticsClientsInstaller.h"

#include "game/services/AnalyticsEventLog.h"
#include "game/services/AnalyticsUploader.h"
#include "game/services/GameAnalyticsClient.h"
#include "game/services/ProductAnalyticsClient.h"
#include "game/services/SocialClient.h"

namespace game {

void AnalyticsClientsInstaller::InstallBindings(kit::di::Container& container) {
    container.Bind<AnalyticsEventLog>().AsSingle();
    if (!_settings.UploadEndpoint.empty()) {
        // The one binding here marked Eager and the one handed the settings; with an empty
        // endpoint it does not exist in the container.
        container.BindInterfacesAndSelfTo<AnalyticsUploader>().AsSingle().Eager().WithArguments(
            _settings);
    }
    container.BindInterfacesAndSelfTo<ProductAnalyticsClient>().AsSingle();
    container.BindInterfacesAndSelfTo<GameAnalyticsClient>().AsSingle();
    container.BindInterfacesAndSelfTo<SocialClient>().AsSingle();
}

}  // namespace game
