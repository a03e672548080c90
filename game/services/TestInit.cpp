/*
 * Passes the scene's start on to both clients, and throws before touching either one if Construct
 * has not supplied them.
 */
#include "game/services/TestInit.h"

#include <stdexcept>

namespace game {

void TestInit::Start() {
    if (_socialClient == nullptr || _productClient == nullptr) {
        throw std::logic_error(
            "TestInit started without its clients: inject the test scene from a scope that "
            "holds the analytics clients (AnalyticsClientsInstaller)");
    }
    _socialClient->Init();
    _productClient->Init(_apiKey);
}

}  // namespace game
