#pragma once
// A file system for tests that makes a chosen operation fail, in the manner of SQLite's I/O-error
// tests: run a save once to count its operations, then make the 1st, 2nd, ... Nth fail in turn and
// check what each failure leaves on disk. Everything else goes to the wrapped file system.
//
// What a failure leaves behind, so that tests see the worst honest outcome:
//   write:  the first half of the bytes is in the file (a torn write), then the error;
//   flush:  all bytes were written but the flush failed (the data may not be on the device);
//   other kinds: nothing happened.
// WriteAllBytes and WriteNewFile count as two operations (write, then flush); FsyncDirectory
// counts as a flush. Exists and KindOf are never counted and never fail. Safe to use from several
// threads.

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/storage/IFileSystem.h"

namespace engine {

enum class EFaultMode {
    Once,      // only the chosen operation fails
    FromThen,  // the chosen operation and every later counted one fail (a full disk)
};

class FaultyFileSystem final : public IFileSystem {
public:
    /// Wraps inner (not owned; it must outlive this).
    explicit FaultyFileSystem(IFileSystem& inner);

    /// Arms a fault: the nth (1-based) operation from now on fails; when kind is given only
    /// operations of that kind are counted for n. Replaces an earlier arming.
    void FailNth(std::size_t n, std::optional<EFileOp> kind = std::nullopt,
                 EFaultMode mode = EFaultMode::Once);
    /// Disarms the fault; operations succeed again.
    void Disarm();
    /// Whether an armed fault has fired since it was armed.
    bool Fired() const;
    /// Every counted operation since construction or the last ClearJournal, in order.
    std::vector<EFileOp> Journal() const;
    void ClearJournal();

    void CreateDirectories(const std::filesystem::path& folder) override;
    void WriteAllBytes(const std::filesystem::path& file,
                       std::span<const std::byte> bytes) override;
    void WriteNewFile(const std::filesystem::path& file, std::span<const std::byte> bytes) override;
    std::vector<std::byte> ReadAllBytes(const std::filesystem::path& file) override;
    bool Exists(const std::filesystem::path& path) override;
    EPathKind KindOf(const std::filesystem::path& path) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void Move(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Delete(const std::filesystem::path& path) override;
    void FsyncDirectory(const std::filesystem::path& folder) override;

private:
    /// Counts the operation; true when it must fail.
    bool Count(EFileOp op);
    [[noreturn]] static void Throw(EFileOp op, const std::filesystem::path& path);

    IFileSystem& _inner;
    mutable std::mutex _mutex;
    std::vector<EFileOp> _journal;
    std::optional<EFileOp> _kind;
    std::size_t _failAt = 0;  // 0: disarmed
    std::size_t _seen = 0;
    EFaultMode _mode = EFaultMode::Once;
    bool _fired = false;
};

}  // namespace engine
