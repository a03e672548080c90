/*
 * Resolves the product-analytics client from the container, switches its logging on, then
 * initialises it with the configured key.
 */
#include "game/services/AnalyticsInstaller.h"

#include "game/services/IProductAnalyticsClient.h"

namespace game {

void AnalyticsInstaller::InstallBindings(kit::di::Container& container) {
    IProductAnalyticsClient& client = container.Resolve<IProductAnalyticsClient>();
    client.SetLogging(true);
    client.Init(_apiKey);
}

}  // namespace game
