/*
 * Binds the record's file store first, then the service built on it.
 */
#include "game/storage/CommonPlayerDataInstaller.h"

#include <string>

#include "game/storage/CommonPlayerDataService.h"
#include "game/storage/LocalStorageDao.h"
#include "game/util/ResourceSubstitute.h"

namespace game {

void CommonPlayerDataInstaller::InstallServices(kit::di::Container& container) {
    container.Bind<IDao<CommonPlayerData>>()
        .To<LocalStorageDao<CommonPlayerData>>()
        .WithArguments(std::string(FileName))
        .AsTransient();
    // Single because the service caches the record: two instances would hold separate copies, and
    // each Save would overwrite the other's.
    ResourceSubstitute::BindSubstituteInterfacesTo<ICommonPlayerDataService<CommonPlayerData>,
                                                   CommonPlayerDataService>(container)
        .AsSingle();
}

}  // namespace game
