#include "game/storage/ThreadedLocalStorageDaoBase.h"

#include <cstring>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/storage/DataFolder.h"
#include "game/storage/FileHandling.h"

namespace game {

ThreadedLocalStorageDaoBase::ThreadedLocalStorageDaoBase(
    ISeparateThreadExecutor<std::string>& stringThreadExecutor,
    ISeparateThreadExecutor<DataPoolPtr>& bytesThreadExecutor,
    ISeparateThreadExecutor<>& separateThreadExecutor, engine::DataFolder& folder,
    std::string filename)
    : _stringThreadExecutor(stringThreadExecutor),
      _bytesThreadExecutor(bytesThreadExecutor),
      _separateThreadExecutor(separateThreadExecutor),
      _filePath(folder.Join(filename)),
      _newFilePath(folder.Join(filename + std::string(NEW_FILE_PREFIX))),
      _oldFilePath(folder.Join(filename + std::string(OLD_FILE_PREFIX))),
      _fs(folder.FileSystem()),
      _filename(std::move(filename)) {
    for (std::size_t i = 0; i < InitialPoolCount; ++i) {
        _freeQueue.push_back(std::make_shared<DataPool>());
        ++_poolCount;
    }
}

void ThreadedLocalStorageDaoBase::SaveText(std::function<std::string()> serialize) {
    std::weak_ptr<int> alive = _alive;
    _stringThreadExecutor.Execute(std::move(serialize), [this, alive](std::string json) {
        if (!alive.expired()) {
            OnSerializationComplete(std::move(json));
        }
    });
}

void ThreadedLocalStorageDaoBase::OnSerializationComplete(std::string json) {
    DataPoolPtr pool = GetFreeDataPool();
    auto text = std::make_shared<const std::string>(std::move(json));
    std::weak_ptr<int> alive = _alive;
    _bytesThreadExecutor.Execute(
        [text, pool, filename = _filename] { return Encode(*text, pool, filename); },
        [this, alive](DataPoolPtr encoded) {
            if (!alive.expired()) {
                OnJsonCompressed(std::move(encoded));
            }
        },
        [this, alive, pool](const std::string&) {
            if (!alive.expired()) {
                _freeQueue.push_back(pool);  // the record is dropped, the buffer is not
            }
        });
}

DataPoolPtr ThreadedLocalStorageDaoBase::GetFreeDataPool() {
    if (_freeQueue.empty()) {
        ++_poolCount;
        return std::make_shared<DataPool>();
    }
    DataPoolPtr pool = std::move(_freeQueue.front());
    _freeQueue.pop_front();
    return pool;
}

void ThreadedLocalStorageDaoBase::OnJsonCompressed(DataPoolPtr pool) {
    if (!_saveInProgress) {
        SaveDataToTempFile(std::move(pool));
        return;
    }
    // At most one save waits, and it is always the newest: the older one is dropped.
    if (!_saveQueue.empty()) {
        _freeQueue.push_back(std::move(_saveQueue.front()));
        _saveQueue.pop_front();
    }
    _saveQueue.push_back(std::move(pool));
}

void ThreadedLocalStorageDaoBase::SaveDataToTempFile(DataPoolPtr pool) {
    _saveInProgress = true;
    std::weak_ptr<int> alive = _alive;
    auto ended = [this, alive, pool] {
        if (!alive.expired()) {
            OnFileJobEnded(pool);
        }
    };
    _separateThreadExecutor.Execute(
        [&fs = _fs, filePath = _filePath, newFilePath = _newFilePath, oldFilePath = _oldFilePath,
         pool] { WriteFiles(fs, filePath, newFilePath, oldFilePath, *pool); },
        ended, [ended](const std::string&) { ended(); });
}

void ThreadedLocalStorageDaoBase::OnFileJobEnded(DataPoolPtr pool) {
    _freeQueue.push_back(std::move(pool));
    _saveInProgress = false;
    OnSaveToTempFileComplete();
}

void ThreadedLocalStorageDaoBase::OnSaveToTempFileComplete() {
    if (_saveQueue.empty()) {
        return;
    }
    DataPoolPtr pool = std::move(_saveQueue.front());
    _saveQueue.pop_front();
    SaveDataToTempFile(std::move(pool));
}

DataPoolPtr ThreadedLocalStorageDaoBase::Encode(const std::string& json, DataPoolPtr pool,
                                                const std::string& filename) {
    // The text is UTF-8 already (the serializer rejects strings that are not), so encoding is
    // a copy into the reused buffer.
    if (json.size() > pool->Buffer.size()) {
        throw std::length_error("The record " + filename + " is " + std::to_string(json.size()) +
                                " bytes of JSON, more than the " +
                                std::to_string(pool->Buffer.size()) +
                                "-byte save buffer; it was not saved. Make the record smaller");
    }
    std::memcpy(pool->Buffer.data(), json.data(), json.size());
    pool->Position = static_cast<std::int32_t>(json.size());
    return pool;
}

void ThreadedLocalStorageDaoBase::WriteFiles(engine::IFileSystem& fs,
                                             const std::filesystem::path& filePath,
                                             const std::filesystem::path& newFilePath,
                                             const std::filesystem::path& oldFilePath,
                                             const DataPool& pool) {
    // The write flushes ".new" to the device before any rename, so a power loss cannot leave the
    // record empty. A failed write (logged inside) ends the job: moving a torn ".new" over the
    // record would destroy the last good version.
    if (!FileHandling::CreateDirectoryIfDoesntExistAndWriteBytes(fs, newFilePath, pool)) {
        return;
    }
    // Only a file about to take its place may push ".old" out: after an interrupted save the
    // file is missing and ".old" is the last complete version, which must stay until ".new"
    // has been moved in. A failed delete is harmless: the rename below replaces ".old" anyway.
    if (fs.Exists(filePath)) {
        // A folder there would refuse the rename below forever.
        if (!FileHandling::SetAsideIfNotARegularFile(fs, oldFilePath)) {
            FileHandling::DeleteIfExists(fs, oldFilePath);
        }
    }
    try {
        FileHandling::RenameIfExists(fs, filePath, oldFilePath);
        fs.Move(newFilePath, filePath);
        fs.FsyncDirectory(filePath.parent_path());
    } catch (const std::exception& e) {
        throw std::runtime_error("Saving " + filePath.filename().string() + " stopped: " +
                                 e.what() + ". The last complete version stays readable");
    }
}

std::optional<std::filesystem::path> ThreadedLocalStorageDaoBase::GetExistingSavedFilePath() {
    if (_fs.Exists(_filePath)) {
        return _filePath;
    }
    if (_fs.Exists(_oldFilePath)) {
        return _oldFilePath;
    }
    return std::nullopt;  // ".new" is never read: it may be half written
}

std::optional<ThreadedLocalStorageDaoBase::LoadedText> ThreadedLocalStorageDaoBase::LoadText() {
    // A folder at the record's name would end every later save at its rename, a link would be
    // read through: none of them is a version of the record.
    const bool currentUnusable = FileHandling::SetAsideIfNotARegularFile(_fs, _filePath);
    FileHandling::SetAsideIfNotARegularFile(_fs, _oldFilePath);
    FileHandling::SetAsideIfNotARegularFile(_fs, _newFilePath);
    if (currentUnusable) {
        return std::nullopt;  // as a damaged current file: ".old" is not tried
    }
    const std::optional<std::filesystem::path> path = GetExistingSavedFilePath();
    if (!path.has_value()) {
        return std::nullopt;
    }
    return LoadedText{engine::ToText(_fs.ReadAllBytes(*path)), *path};
}

void ThreadedLocalStorageDaoBase::SetAsideDamaged(const std::filesystem::path& file,
                                                  std::string_view reason) {
    FileHandling::SetAsideDamaged(_fs, file, reason);
}

void ThreadedLocalStorageDaoBase::RemoveFiles() {
    FileHandling::DeleteIfExists(_fs, _filePath);
    FileHandling::DeleteIfExists(_fs, _oldFilePath);
}

}  // namespace game
