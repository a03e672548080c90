#pragma once
// The part of ThreadedLocalStorageDao<T> that does not depend on the record type: the pipeline
// serialise -> encode -> write, each stage on its own background thread, with reused 2 MiB
// buffers, bursts collapsed to the newest record, and the file replaced through "<name>.new"
// with the previous version kept as "<name>.old".
//
// Pipeline (main thread between the stages):
//   SaveText           -> serialise job (string executor)      -> OnSerializationComplete
//   GetFreeDataPool    -> encode job (pool executor)           -> OnJsonCompressed
//   idle: SaveDataToTempFile; writing: replace the one queued pool (the older goes back free)
//   SaveDataToTempFile -> file job (plain executor)            -> pool freed, flag cleared,
//                                                                 OnSaveToTempFileComplete
// The file job: write and flush ".new", delete ".old" (only while the file exists to replace
// it), rename the file to ".old", move ".new" to the file, flush the folder. A complete version
// exists as the file or as ".old" at every instant of it, also after an interrupted save. A failed
// step ends the job (logged): what is on disk stays readable, and the buffer and the in-progress
// flag are released so the next save runs normally.
//
// Queues and the flag belong to the main thread. A store that ends while jobs run ignores their
// continuations; the jobs themselves keep their buffers alive until they end.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/IFileSystem.h"
#include "game/storage/DataPool.h"
#include "game/storage/ISeparateThreadExecutor.h"

namespace engine {
class DataFolder;
}

namespace game {

class ThreadedLocalStorageDaoBase {
public:
    static constexpr std::string_view NEW_FILE_PREFIX = ".new";
    static constexpr std::string_view OLD_FILE_PREFIX = ".old";
    /// Pools made up front: one being written plus one waiting covers every burst.
    static constexpr std::size_t InitialPoolCount = 2;

    /// The executors and the folder are not owned and must outlive this store.
    ThreadedLocalStorageDaoBase(ISeparateThreadExecutor<std::string>& stringThreadExecutor,
                                ISeparateThreadExecutor<DataPoolPtr>& bytesThreadExecutor,
                                ISeparateThreadExecutor<>& separateThreadExecutor,
                                engine::DataFolder& folder, std::string filename);
    virtual ~ThreadedLocalStorageDaoBase() = default;
    ThreadedLocalStorageDaoBase(const ThreadedLocalStorageDaoBase&) = delete;
    ThreadedLocalStorageDaoBase& operator=(const ThreadedLocalStorageDaoBase&) = delete;

    const std::filesystem::path& FilePath() const { return _filePath; }
    const std::filesystem::path& NewFilePath() const { return _newFilePath; }
    const std::filesystem::path& OldFilePath() const { return _oldFilePath; }

    /// True from handing a buffer to the file writer until its completion was handled.
    bool SaveInProgress() const { return _saveInProgress; }
    /// Pools idle in the free queue.
    std::size_t FreePoolCount() const { return _freeQueue.size(); }
    /// Encoded records waiting for the writer (0 or 1).
    std::size_t QueuedSaveCount() const { return _saveQueue.size(); }
    /// Pools made so far; they are never freed.
    std::size_t PoolCount() const { return _poolCount; }

protected:
    struct LoadedText {
        std::string Text;
        std::filesystem::path From;
    };

    /// Starts a save whose text serialize makes on a background thread.
    void SaveText(std::function<std::string()> serialize);
    /// The text of the current file, else of the ".old" file; nothing when neither exists.
    /// Anything but a regular file at the three names is set aside first. A read error of an
    /// existing file leaves here.
    std::optional<LoadedText> LoadText();
    /// Sets a damaged file of this store aside (see FileHandling::SetAsideDamaged).
    void SetAsideDamaged(const std::filesystem::path& file, std::string_view reason);
    /// Deletes the current and the ".old" file; a save in flight recreates the file later.
    void RemoveFiles();

private:
    void OnSerializationComplete(std::string json);
    DataPoolPtr GetFreeDataPool();
    void OnJsonCompressed(DataPoolPtr pool);
    void SaveDataToTempFile(DataPoolPtr pool);
    void OnSaveToTempFileComplete();
    std::optional<std::filesystem::path> GetExistingSavedFilePath();
    /// The continuation of a file job, whether it succeeded or failed.
    void OnFileJobEnded(DataPoolPtr pool);

    /// Copies the text into the pool; throws when it does not fit.
    static DataPoolPtr Encode(const std::string& json, DataPoolPtr pool,
                              const std::string& filename);
    /// The file job, on a background thread.
    static void WriteFiles(engine::IFileSystem& fs, const std::filesystem::path& filePath,
                           const std::filesystem::path& newFilePath,
                           const std::filesystem::path& oldFilePath, const DataPool& pool);

    ISeparateThreadExecutor<std::string>& _stringThreadExecutor;
    ISeparateThreadExecutor<DataPoolPtr>& _bytesThreadExecutor;
    ISeparateThreadExecutor<>& _separateThreadExecutor;
    std::deque<DataPoolPtr> _freeQueue;
    std::deque<DataPoolPtr> _saveQueue;
    std::filesystem::path _filePath;
    std::filesystem::path _newFilePath;
    std::filesystem::path _oldFilePath;
    bool _saveInProgress = false;

    engine::IFileSystem& _fs;
    std::string _filename;
    std::size_t _poolCount = 0;
    // Continuations hold a weak reference: once the store has ended they find it expired.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace game
