#pragma once
// Declares the six game signals on the project's signal bus ("SignalInstaller" in the project
// context's data), each with the bus's default options: game init, score open, HUD buttons
// visible, black screen, question choice, joystick update.

#include <string_view>

#include "engine/scene/Component.h"
#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace game {

class SignalInstaller : public engine::ComponentT<SignalInstaller>, public kit::di::IInstaller {
public:
    static constexpr std::string_view TypeName = "SignalInstaller";

    /// The scope must hold the signal bus (ProjectInstaller binds it).
    void InstallBindings(kit::di::Container& container) override;
};

}  // namespace game
