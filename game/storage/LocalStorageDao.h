#pragma once
// The store of small records written synchronously on the main thread (player progress,
// settings), in the plain JSON form of engine::JsonUtility. Its path is the data folder's path
// text followed directly by the file name, where files of earlier builds already live; a save
// replaces the file through a flushed temporary file beside it, so a crash never leaves half a
// record. Write errors are logged and the run goes on. A record type may also vouch for the
// values it read (see IntactChecked); a record that fails its own check reads as damaged.

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonError.h"
#include "engine/storage/JsonUtility.h"
#include "game/storage/FileHandling.h"
#include "game/storage/IDao.h"
#include "kit/di/Deps.h"

namespace game {

/// A record with `bool IsIntact() const`: false for values the game never writes (a level that
/// does not exist), which only a damaged or hand-edited file can hold.
template <typename T>
concept IntactChecked = requires(const T& record) {
    { record.IsIntact() } -> std::convertible_to<bool>;
};

template <typename T>
class LocalStorageDao final : public IDao<T> {
    static_assert(engine::JsonDescribed<T>,
                  "LocalStorageDao<T> writes T member by member: give T a static "
                  "Describe(engine::JsonRecord<T>&) listing its public fields in order");

public:
    using Inject = kit::di::Deps<engine::DataFolder&, std::string>;
    using Interfaces = kit::di::Interfaces<IDao<T>>;

    /// folder is not owned and must outlive this store.
    LocalStorageDao(engine::DataFolder& folder, std::string filename)
        : _filename(std::move(filename)),
          _filePath(folder.PathText() + _filename),
          _fs(folder.FileSystem()) {}

    void Save(const T& entity) override {
        FileHandling::CreateDirectoryIfDoesntExistAndWriteAllText(
            _fs, _filePath, engine::JsonUtility::ToJson(entity));
    }

    /// Nothing when the file is missing, not a valid record or a record that is not intact; a
    /// read error leaves here.
    std::optional<T> Load() override {
        if (!_fs.Exists(_filePath)) {
            return std::nullopt;
        }
        const std::string text = engine::ToText(_fs.ReadAllBytes(_filePath));
        std::optional<T> record;
        try {
            record.emplace(engine::JsonUtility::FromJson<T>(text));
        } catch (const engine::JsonError&) {
            return std::nullopt;  // the next save overwrites the damaged file
        }
        if constexpr (IntactChecked<T>) {
            if (!record->IsIntact()) {
                return std::nullopt;  // damaged too, and overwritten the same way
            }
        }
        return record;
    }

    void Remove() override { FileHandling::DeleteIfExists(_fs, _filePath); }

    const std::filesystem::path& FilePath() const { return _filePath; }

private:
    std::string _filename;
    std::filesystem::path _filePath;
    engine::IFileSystem& _fs;
};

}  // namespace game
