#pragma once
// Registers the player's progress for the project scope: its plain file store "commonPlayerData"
// and the service that owns the record (or a substitute service type registered for tests).

#include "kit/di/Container.h"

namespace game {

class CommonPlayerDataInstaller {
public:
    /// The file name of the progress record in the data folder.
    static constexpr const char* FileName = "commonPlayerData";

    /// Binds IDao<CommonPlayerData> (transient) and then the service's interfaces (single).
    static void InstallServices(kit::di::Container& container);
};

}  // namespace game
