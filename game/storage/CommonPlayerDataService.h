#pragma once
// The player's progress, loaded once from its store and kept for the run. Nothing is written for
// a new player until the first Save.

#include <memory>
#include <vector>

#include "game/storage/CommonPlayerData.h"
#include "game/storage/ICommonPlayerDataService.h"
#include "game/storage/IDao.h"
#include "kit/di/Deps.h"

namespace game {

class CommonPlayerDataService : public ICommonPlayerDataService<CommonPlayerData> {
public:
    using Inject = kit::di::Deps<IDao<CommonPlayerData>&>;
    using Interfaces = kit::di::Interfaces<ICommonPlayerDataService<CommonPlayerData>>;

    /// dao is not owned and must outlive this service.
    explicit CommonPlayerDataService(IDao<CommonPlayerData>& dao) : _dao(dao) {}

    CommonPlayerData& GetData() override;
    /// Copies value into the record handed out (unless it is that record) and writes it.
    void Save(const CommonPlayerData& value) override;
    /// A record handed out before stays valid (with its old values) for this service's life.
    void Remove() override;

private:
    IDao<CommonPlayerData>& _dao;
    std::unique_ptr<CommonPlayerData> _cachedData;
    // Records given up by Remove: screens may still hold them, so they live as long as we do.
    std::vector<std::unique_ptr<CommonPlayerData>> _retired;
};

}  // namespace game
