#pragma once
// The splash scope's objects ("SplashInstaller" on "[SPLASH CONTEXT]"): the scene's own signal
// bus, the splash window and the start-up object that opens it.

#include <string_view>

#include "engine/scene/Component.h"
#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace game {

class SplashInstaller : public engine::ComponentT<SplashInstaller>, public kit::di::IInstaller {
public:
    static constexpr std::string_view TypeName = "SplashInstaller";
    void InstallBindings(kit::di::Container& container) override;
};

}  // namespace game
