/*
 * Runs the FileHandling helpers against a temporary folder on the real disk, through a file system
 * that can be told to fail a chosen operation. Each test sets up files, calls a helper, then
 * checks three things: the returned value or exception, what is on disk, and what was logged.
 * Writes, deletes and setting aside report a failure by their result and an error in the log,
 * whereas a rename lets the exception reach its caller.
 */
#include "game/storage/FileHandling.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/FaultyFileSystem.h"
#include "engine/storage/RealFileSystem.h"
#include "game/storage/DataPool.h"
#include "tests/game/storage/StorageFixtures.h"

namespace game {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

class FileHandlingTest : public ::testing::Test {
protected:
    TempFolder temp;
    engine::FaultyFileSystem fs{engine::RealFileSystem::Shared()};
    engine::LogCapture log;
};

TEST_F(FileHandlingTest, WritesCreateTheFolderAndReplaceEarlierContent) {
    const auto file = temp / "a" / "b" / "record";
    EXPECT_TRUE(FileHandling::CreateDirectoryIfDoesntExistAndWriteAllText(fs, file, "long text"));
    EXPECT_TRUE(FileHandling::CreateDirectoryIfDoesntExistAndWriteAllText(fs, file, "short"));
    EXPECT_EQ(ReadFile(file), "short");

    // The file still holds the five characters of "short", so reading back exactly "ok" also shows
    // that the shorter pool content left no old tail behind.
    DataPool pool;
    pool.Buffer[0] = std::byte{'o'};
    pool.Buffer[1] = std::byte{'k'};
    pool.Buffer[2] = std::byte{'!'};
    pool.Position = 2;  // only the valid bytes are written
    EXPECT_TRUE(FileHandling::CreateDirectoryIfDoesntExistAndWriteBytes(fs, file, pool));
    EXPECT_EQ(ReadFile(file), "ok");
    EXPECT_EQ(log.Count(engine::ELogLevel::Error), 0u);
}

TEST_F(FileHandlingTest, WriteAndDeleteFailuresAreLoggedAsTheBareErrorText) {
    const auto file = temp / "record";
    WriteFile(file, "before");
    DataPool pool;
    // failingPath is the path expected in the injected message. It differs by case: the text write
    // fails on "record.tmp", the pool write on the record itself.
    struct Case {
        engine::EFileOp kind;
        std::filesystem::path failingPath;
        std::function<bool()> step;
    };
    const Case cases[] = {
        {engine::EFileOp::Write, temp / "record.tmp",
         [&] { return FileHandling::CreateDirectoryIfDoesntExistAndWriteAllText(fs, file, "x"); }},
        {engine::EFileOp::Write, file,
         [&] { return FileHandling::CreateDirectoryIfDoesntExistAndWriteBytes(fs, file, pool); }},
        {engine::EFileOp::Delete, file, [&] { return FileHandling::DeleteIfExists(fs, file); }},
    };
    for (const Case& c : cases) {
        // The log is compared as a whole list below, so messages from the previous case have to go
        // first.
        log.Clear();
        fs.FailNth(1, c.kind);
        EXPECT_FALSE(c.step());
        // std::system_error adds the error code's own text to the message, and that wording
        // depends on the platform, so the expected string is built the same way instead of being
        // spelled out.
        const std::string bare =
            std::system_error(std::make_error_code(std::errc::io_error),
                              "Injected " + std::string(engine::FileOpName(c.kind)) +
                                  " fault at '" + c.failingPath.string() + "'")
                .what();
        EXPECT_EQ(log.Texts(engine::ELogLevel::Error), std::vector<std::string>{bare});
    }
}

TEST_F(FileHandlingTest, RenameLetsItsErrorsThroughAndSkipsAMissingFile) {
    const auto from = temp / "from";
    const auto to = temp / "to";
    FileHandling::RenameIfExists(fs, from, to);  // nothing there
    EXPECT_FALSE(std::filesystem::exists(to));

    WriteFile(from, "x");
    // Only the first rename fails. The identical call after it succeeds, which shows that the
    // failed attempt left the source in place.
    fs.FailNth(1, engine::EFileOp::Rename);
    EXPECT_THROW(FileHandling::RenameIfExists(fs, from, to), std::system_error);
    EXPECT_EQ(log.Count(engine::ELogLevel::Error), 0u);
    FileHandling::RenameIfExists(fs, from, to);
    EXPECT_EQ(ReadFile(to), "x");
    EXPECT_FALSE(std::filesystem::exists(from));

    EXPECT_TRUE(FileHandling::DeleteIfExists(fs, from));  // missing: nothing to do
}

TEST_F(FileHandlingTest, SetAsideTakesTheFirstFreeNumberAndWarnsOnce) {
    const auto file = temp / "commonPlayerData";
    WriteFile(file, "{\"Level\":9,\"coins\":3000");
    // Number 1 is taken, so the record has to move to "damaged-2", and the older file must keep
    // its content.
    WriteFile(temp / "commonPlayerData.damaged-1", "older");

    const std::optional<std::filesystem::path> aside =
        FileHandling::SetAsideDamaged(fs, file, "not a complete record");
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(*aside, temp / "commonPlayerData.damaged-2");
    EXPECT_EQ(ReadFile(*aside), "{\"Level\":9,\"coins\":3000");
    EXPECT_EQ(ReadFile(temp / "commonPlayerData.damaged-1"), "older");
    EXPECT_FALSE(std::filesystem::exists(file));
    // Counted before the second set-aside below, so the single warning belongs to the first one.
    ASSERT_EQ(log.Count(engine::ELogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, file.string()));

    // A folder where the record should be goes aside the same way.
    std::filesystem::create_directories(file / "inner");
    // Numbers 1 and 2 are in use by now, so the folder becomes "damaged-3" and takes its "inner"
    // subfolder along.
    ASSERT_TRUE(FileHandling::SetAsideDamaged(fs, file, "not a file").has_value());
    EXPECT_TRUE(std::filesystem::is_directory(temp / "commonPlayerData.damaged-3" / "inner"));
}

TEST_F(FileHandlingTest, ASetAsideThatCannotRenameLeavesTheFileAndLogsAnError) {
    const auto file = temp / "playerSettings";
    WriteFile(file, "x");
    fs.FailNth(1, engine::EFileOp::Rename);
    EXPECT_FALSE(FileHandling::SetAsideDamaged(fs, file, "damaged").has_value());
    // A failed set-aside must not cost the player the record: it stays under its own name with its
    // content.
    EXPECT_EQ(ReadFile(file), "x");
    EXPECT_EQ(log.Count(engine::ELogLevel::Error), 1u);
    EXPECT_EQ(log.Count(engine::ELogLevel::Warning), 0u);
}

}  // namespace
}  // namespace game
