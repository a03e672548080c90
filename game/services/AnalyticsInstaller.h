#pragma once
// The scene-object installer that starts the product-analytics client ("AnalyticsInstaller" in
// scene files, with the setting apiKey), verbose logging on. The scene data supplies the key;
// the program holds none. The client itself is registered by AnalyticsClientsInstaller in the
// project scope.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace game {

class AnalyticsInstaller : public engine::ComponentT<AnalyticsInstaller>,
                           public kit::di::IInstaller {
public:
    static constexpr std::string_view TypeName = "AnalyticsInstaller";
    static void Describe(engine::TypeBuilder<AnalyticsInstaller>& t) {
        t.Field("apiKey", &AnalyticsInstaller::_apiKey);
    }

    AnalyticsInstaller() = default;
    explicit AnalyticsInstaller(std::string apiKey) : _apiKey(std::move(apiKey)) {}

    /// Starts the scope's IProductAnalyticsClient with the key.
    void InstallBindings(kit::di::Container& container) override;

private:
    std::string _apiKey;
};

}  // namespace game
