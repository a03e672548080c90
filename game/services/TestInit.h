#pragma once
// A component for test scenes only ("TestInit" in scene files, with the setting apiKey): when
// the scene starts it starts the social client, then the product-analytics client with the key.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/services/IProductAnalyticsClient.h"
#include "game/services/ISocialClient.h"
#include "kit/di/Deps.h"

namespace game {

class TestInit : public engine::ComponentT<TestInit> {
public:
    static constexpr std::string_view TypeName = "TestInit";
    static void Describe(engine::TypeBuilder<TestInit>& t) {
        t.Field("apiKey", &TestInit::_apiKey);
    }
    using InjectMethod = kit::di::Deps<ISocialClient&, IProductAnalyticsClient&>;

    TestInit() = default;
    explicit TestInit(std::string apiKey) : _apiKey(std::move(apiKey)) {}

    /// Both clients (not owned) must outlive the component.
    void Construct(ISocialClient& socialClient, IProductAnalyticsClient& productClient) {
        _socialClient = &socialClient;
        _productClient = &productClient;
    }

protected:
    /// Throws std::logic_error when the scene's scope did not inject the component.
    void Start() override;

private:
    std::string _apiKey;
    ISocialClient* _socialClient = nullptr;
    IProductAnalyticsClient* _productClient = nullptr;
};

}  // namespace game
