#pragma once
// The menu scope's objects ("MenuInstaller" on "[MENU CONTEXT]"): the scene's own signal bus,
// the menu's start-up object, the main-menu and question windows, and the analytics service
// through which the start-up object reports the launch.

#include <string_view>

#include "engine/scene/Component.h"
#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace game {

class MenuInstaller : public engine::ComponentT<MenuInstaller>, public kit::di::IInstaller {
public:
    static constexpr std::string_view TypeName = "MenuInstaller";
    void InstallBindings(kit::di::Container& container) override;
};

}  // namespace game
