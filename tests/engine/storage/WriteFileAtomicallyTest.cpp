/*
 * Checks that replacing a file through a temporary one leaves the old or the new content whole,
 * whatever fails on the way. A fault-injecting file system wraps the real one, so calls change
 * actual files in a temporary folder until a chosen step fails. A second file system refuses
 * writes before anything reaches the disk. Helpers that bypass both set up and read back the
 * contents, so this traffic is neither journaled nor counted as a step.
 */
#include "engine/storage/WriteFileAtomically.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/FaultyFileSystem.h"
#include "engine/storage/RealFileSystem.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Longer than NewContent, so new bytes laid over the old without truncation would leave a tail
// that the equality checks catch.
const std::string OldContent = R"({"Level":3,"coins":100,"padding":"a longer earlier record"})";
const std::string NewContent = R"({"Level":4,"coins":250})";

TEST(WriteFileAtomically, ReplacesTheFileThroughATemporaryOne) {
    TempFolder folder;
    FaultyFileSystem fs(RealFileSystem::Shared());
    const auto file = folder / "commonPlayerData";
    WriteFile(file, OldContent);
    WriteFileAtomically(fs, file, AsBytes(NewContent));
    EXPECT_EQ(ReadFile(file), NewContent);
    EXPECT_FALSE(fs.Exists(folder / "commonPlayerData.tmp"));
    // The order matters: the bytes are flushed before the rename puts them under the final name,
    // and the last flush covers the folder entry.
    EXPECT_EQ(fs.Journal(), (std::vector<EFileOp>{EFileOp::Write, EFileOp::Flush, EFileOp::Rename,
                                                  EFileOp::Flush}));
}

// Whichever step fails, the file holds all of the old content or all of the new, never a part;
// the temporary file is gone and the next attempt succeeds.
TEST(WriteFileAtomically, AFailedStepLeavesTheOldOrTheNewContent) {
    // One for each journal entry above, so n walks through write, flush, rename and folder flush.
    constexpr std::size_t Steps = 4;
    for (const EFaultMode mode : {EFaultMode::Once, EFaultMode::FromThen}) {
        for (const bool existed : {true, false}) {
            for (std::size_t n = 1; n <= Steps; ++n) {
                SCOPED_TRACE("step " + std::to_string(n) +
                             (existed ? ", file existed" : ", new file") +
                             (mode == EFaultMode::Once ? ", once" : ", from then on"));
                TempFolder folder;
                LogCapture log;
                FaultyFileSystem fs(RealFileSystem::Shared());
                const auto file = folder / "record";
                if (existed) {
                    WriteFile(file, OldContent);
                }
                // Armed once the old content is in place. With n = 3, Once fails the rename but
                // lets the clean-up deletion work; FromThen fails both.
                fs.FailNth(n, std::nullopt, mode);
                EXPECT_THROW(WriteFileAtomically(fs, file, AsBytes(NewContent)), std::system_error);
                // At n = 4 the call still throws although the new content is in place, so an
                // exception does not mean the old content survived.
                const bool renamed = n == Steps;  // only the final folder flush comes after
                if (renamed) {
                    EXPECT_EQ(ReadFile(file), NewContent);
                } else if (existed) {
                    EXPECT_EQ(ReadFile(file), OldContent);
                } else {
                    EXPECT_FALSE(fs.Exists(file));
                }
                // With a full disk the clean-up fails too; that is worth a warning, not silence.
                const bool cleanupFailed = mode == EFaultMode::FromThen && !renamed;
                EXPECT_EQ(fs.Exists(folder / "record.tmp"), cleanupFailed);
                EXPECT_EQ(log.Contains(ELogLevel::Warning, "Could not remove the temporary file"),
                          cleanupFailed);

                // Where FromThen left record.tmp behind, this retry also shows that a stale
                // temporary file does not block the next write.
                fs.Disarm();
                WriteFileAtomically(fs, file, AsBytes(NewContent));
                EXPECT_EQ(ReadFile(file), NewContent);
                EXPECT_FALSE(fs.Exists(folder / "record.tmp"));
            }
        }
    }
}

// A folder that refuses every change, as a read-only mount does: the open fails before the file
// exists, and even deleting a missing file fails.
class ReadOnlyFileSystem final : public IFileSystem {
public:
    void CreateDirectories(const std::filesystem::path& folder) override { Refuse(folder); }
    void WriteAllBytes(const std::filesystem::path& file, std::span<const std::byte>) override {
        Refuse(file);
    }
    void WriteNewFile(const std::filesystem::path& file, std::span<const std::byte>) override {
        Refuse(file);
    }
    // Reads and queries reach the real disk, so the caller can find out that no temporary file
    // exists.
    std::vector<std::byte> ReadAllBytes(const std::filesystem::path& file) override {
        return RealFileSystem::Shared().ReadAllBytes(file);
    }
    bool Exists(const std::filesystem::path& path) override {
        return RealFileSystem::Shared().Exists(path);
    }
    EPathKind KindOf(const std::filesystem::path& path) override {
        return RealFileSystem::Shared().KindOf(path);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path&) override {
        Refuse(from);
    }
    void Move(const std::filesystem::path& from, const std::filesystem::path&) override {
        Refuse(from);
    }
    // Needs no return statement because Refuse never returns.
    bool Delete(const std::filesystem::path& path) override { Refuse(path); }
    void FsyncDirectory(const std::filesystem::path&) override {}

private:
    [[noreturn]] static void Refuse(const std::filesystem::path& path) {
        throw std::system_error(EROFS, std::generic_category(),
                                "read-only '" + path.string() + "'");
    }
};

TEST(WriteFileAtomically, AWriteRefusedBeforeTheFileExistsIsOneFailure) {
    TempFolder folder;
    LogCapture log;
    ReadOnlyFileSystem fs;
    const auto file = folder / "record";
    WriteFile(file, OldContent);
    EXPECT_THROW(WriteFileAtomically(fs, file, AsBytes(NewContent)), std::system_error);
    EXPECT_EQ(ReadFile(file), OldContent);
    // No record.tmp was created, so the refused deletion leaves nothing behind to warn about; the
    // exception is the whole report.
    EXPECT_FALSE(log.Contains(ELogLevel::Warning, "Could not remove the temporary file"));
}

}  // namespace
}  // namespace engine
