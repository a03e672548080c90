#pragma once
// A store that keeps its record in memory only: nothing touches the disk.

#include <optional>
#include <string>
#include <utility>

#include "game/storage/IDao.h"
#include "kit/di/Deps.h"

namespace game {

template <typename T>
class DaoEmpty : public IDao<T> {
public:
    using Inject = kit::di::Deps<std::string>;
    using Interfaces = kit::di::Interfaces<IDao<T>>;

    /// filename is kept for the record's identity only.
    explicit DaoEmpty(std::string filename) : _filename(std::move(filename)) {}

    void Save(const T& entity) override { _data = entity; }
    std::optional<T> Load() override { return _data; }
    void Remove() override { _data.reset(); }

    const std::string& Filename() const { return _filename; }

private:
    std::string _filename;
    std::optional<T> _data;
};

}  // namespace game
