#pragma once
// The drawing helpers for developers ("HelpersInstaller" in the project context's data): the
// debug lines and debug text managers, one each, and their renderers, one each, made when the
// scope starts on new root objects of the scene active then and taken down when it ends. While
// nobody adds lines or text, nothing shows.
//
// The scope must hold the scene runtime (PlatformInstaller binds it).

#include <string_view>

#include "engine/scene/Component.h"
#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace game {

class HelpersInstaller : public engine::ComponentT<HelpersInstaller>, public kit::di::IInstaller {
public:
    static constexpr std::string_view TypeName = "HelpersInstaller";

    void InstallBindings(kit::di::Container& container) override;
};

}  // namespace game
