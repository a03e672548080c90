#pragma once
// Preferences in the device's preference store: int and bool in the integer slot (bool as 1 or
// 0), float in the float slot, string in the string slot; every other type is rejected with an
// argument error. Holds no state of its own. Main thread only.

#include <any>
#include <string>
#include <string_view>
#include <typeinfo>

#include "game/storage/IPlayerPrefsManager.h"
#include "kit/di/Deps.h"

namespace engine {
class PreferenceStore;
}

namespace game {

class PersistancePlayerPrefsManager : public IPlayerPrefsManager {
public:
    using Inject = kit::di::Deps<engine::PreferenceStore&>;
    using Interfaces = kit::di::Interfaces<IPlayerPrefsManager>;

    /// store is not owned and must outlive this manager.
    explicit PersistancePlayerPrefsManager(engine::PreferenceStore& store);

    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    /// Starts a durable commit of the pending writes (off the main thread when the store has
    /// background jobs); a refusing disk is logged by the store and retried later.
    void Save() override;

protected:
    void SetBoxed(const std::string& key, std::any value, std::string_view typeName) override;
    std::any GetBoxed(const std::string& key, const std::type_info& type,
                      std::string_view typeName) override;

private:
    /// Throws when key holds another slot kind than the one a read of typeName needs.
    void CheckKind(const std::string& key, int expectedKind, std::string_view typeName) const;

    engine::PreferenceStore& _store;
};

}  // namespace game
