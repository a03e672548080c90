#pragma once
// The store of small records written synchronously on the main thread (player progress,
// settings), in the plain JSON form of engine::JsonUtility. Its path is the data folder's path
// text followed directly by the file name, where files of earlier builds already live; a save
// replaces the file through a flushed temporary file beside it ("<name>.tmp", always created
// afresh), so a crash never leaves half a record. Write errors are logged and the run goes on.
// A record type may also vouch for the values it read (see IntactChecked); a record that fails
// its own check reads as damaged.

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

    /// Nothing when the file is missing. A file that is not a valid record, a record that is
    /// not intact, or a folder, link or device at the path is set aside as
    /// "<name>.damaged-<n>" with one warning and reads as nothing, so the next save cannot
    /// overwrite what the player had. A read error of a regular file leaves here.
    std::optional<T> Load() override {
        switch (_fs.KindOf(_filePath)) {
            case engine::EPathKind::Missing:
                return std::nullopt;
            case engine::EPathKind::Other:
                FileHandling::SetAsideDamaged(_fs, _filePath, "not a regular file");
                return std::nullopt;
            case engine::EPathKind::RegularFile:
                break;
        }
        const std::string text = engine::ToText(_fs.ReadAllBytes(_filePath));
        std::optional<T> record;
        try {
            record.emplace(engine::JsonUtility::FromJson<T>(text));
        } catch (const engine::JsonError& e) {
            FileHandling::SetAsideDamaged(_fs, _filePath,
                                          std::string("not a valid record: ") + e.what());
            return std::nullopt;
        }
        if constexpr (IntactChecked<T>) {
            if (!record->IsIntact()) {
                FileHandling::SetAsideDamaged(_fs, _filePath, "holds values the game never writes");
                return std::nullopt;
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
