/*
 * Forwards file operations to an inner file system and makes chosen ones fail on demand. FailNth
 * arms a fault; from then on each counted operation passes through Count, which journals it and
 * decides whether it fails, and Throw raises the error. The fault settings, counter and journal
 * share one mutex, which is released before the inner file system is called.
 */
#include "engine/storage/FaultyFileSystem.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

FaultyFileSystem::FaultyFileSystem(IFileSystem& inner) : _inner(inner) {}

// Counting restarts at zero with each call, so n is relative to this arming, not to the journal,
// which is kept. An empty kind counts operations of every kind together.
void FaultyFileSystem::FailNth(std::size_t n, std::optional<EFileOp> kind, EFaultMode mode) {
    if (n == 0) {
        throw std::invalid_argument("FaultyFileSystem::FailNth counts from 1; pass n >= 1");
    }
    std::lock_guard lock(_mutex);
    _failAt = n;
    _kind = kind;
    _mode = mode;
    _seen = 0;
    _fired = false;
}

// Leaves _fired alone, so a test can still ask Fired after disarming.
void FaultyFileSystem::Disarm() {
    std::lock_guard lock(_mutex);
    _failAt = 0;
    _seen = 0;
}

bool FaultyFileSystem::Fired() const {
    std::lock_guard lock(_mutex);
    return _fired;
}

std::vector<EFileOp> FaultyFileSystem::Journal() const {
    std::lock_guard lock(_mutex);
    return _journal;
}

void FaultyFileSystem::ClearJournal() {
    std::lock_guard lock(_mutex);
    _journal.clear();
}

bool FaultyFileSystem::Count(EFileOp op) {
    std::lock_guard lock(_mutex);
    _journal.push_back(op);
    // The journal entry is already made here, so it also covers disarmed runs, other kinds and
    // operations about to fail.
    if (_failAt == 0 || (_kind && *_kind != op)) {
        return false;
    }
    ++_seen;
    // With _failAt 3, Once fails only the third match, while the other mode fails the third and
    // all later ones.
    const bool fail = _mode == EFaultMode::Once ? _seen == _failAt : _seen >= _failAt;
    _fired = _fired || fail;
    return fail;
}

void FaultyFileSystem::Throw(EFileOp op, const std::filesystem::path& path) {
    throw std::system_error(
        std::make_error_code(std::errc::io_error),
        "Injected " + std::string(FileOpName(op)) + " fault at '" + path.string() + "'");
}

void FaultyFileSystem::CreateDirectories(const std::filesystem::path& folder) {
    if (Count(EFileOp::CreateFolder)) {
        Throw(EFileOp::CreateFolder, folder);
    }
    _inner.CreateDirectories(folder);
}

void FaultyFileSystem::WriteAllBytes(const std::filesystem::path& file,
                                     std::span<const std::byte> bytes) {
    // One write counts as Write and then Flush, so with no kind set, n = 2 fails the first write
    // at its flush. A Write fault leaves a torn file: 5 bytes given, 2 written.
    if (Count(EFileOp::Write)) {
        _inner.WriteAllBytes(file, bytes.first(bytes.size() / 2));
        Throw(EFileOp::Write, file);
    }
    // Here the whole content reaches the inner file system before the error, so the caller sees a
    // failure although the file is complete.
    if (Count(EFileOp::Flush)) {
        _inner.WriteAllBytes(file, bytes);
        Throw(EFileOp::Flush, file);
    }
    _inner.WriteAllBytes(file, bytes);
}

void FaultyFileSystem::WriteNewFile(const std::filesystem::path& file,
                                    std::span<const std::byte> bytes) {
    if (Count(EFileOp::Write)) {
        _inner.WriteNewFile(file, bytes.first(bytes.size() / 2));
        Throw(EFileOp::Write, file);
    }
    if (Count(EFileOp::Flush)) {
        _inner.WriteNewFile(file, bytes);
        Throw(EFileOp::Flush, file);
    }
    _inner.WriteNewFile(file, bytes);
}

std::vector<std::byte> FaultyFileSystem::ReadAllBytes(const std::filesystem::path& file) {
    if (Count(EFileOp::Read)) {
        Throw(EFileOp::Read, file);
    }
    return _inner.ReadAllBytes(file);
}

// Queries are neither counted nor journaled, so they never shift which operation is the nth.
bool FaultyFileSystem::Exists(const std::filesystem::path& path) {
    return _inner.Exists(path);
}

EPathKind FaultyFileSystem::KindOf(const std::filesystem::path& path) {
    return _inner.KindOf(path);
}

void FaultyFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (Count(EFileOp::Rename)) {
        Throw(EFileOp::Rename, from);
    }
    _inner.Rename(from, to);
}

void FaultyFileSystem::Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (Count(EFileOp::Move)) {
        Throw(EFileOp::Move, from);
    }
    _inner.Move(from, to);
}

bool FaultyFileSystem::Delete(const std::filesystem::path& path) {
    if (Count(EFileOp::Delete)) {
        Throw(EFileOp::Delete, path);
    }
    return _inner.Delete(path);
}

void FaultyFileSystem::FsyncDirectory(const std::filesystem::path& folder) {
    // Shares the Flush kind with file writes: after one WriteAllBytes, this is the second Flush.
    if (Count(EFileOp::Flush)) {
        Throw(EFileOp::Flush, folder);
    }
    _inner.FsyncDirectory(folder);
}

}  // namespace engine
