#pragma once
// Preferences in a map held in memory, for tests and tools: values keep their own type, nothing
// is converted, nothing is written anywhere. A missing key reads as the type's empty value.

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>

#include "game/storage/IPlayerPrefsManager.h"
#include "kit/di/Deps.h"

namespace game {

class InMemoryPlayerPrefsManager : public IPlayerPrefsManager {
public:
    using Inject = kit::di::Deps<>;
    using Interfaces = kit::di::Interfaces<IPlayerPrefsManager>;

    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override {}

protected:
    void SetBoxed(const std::string& key, std::any value, std::string_view typeName) override;
    /// Absent -> empty (the type's empty value); present with another type -> invalid_argument.
    std::any GetBoxed(const std::string& key, const std::type_info& type,
                      std::string_view typeName) override;

private:
    std::map<std::string, std::any> _values;
};

}  // namespace game
