/*
 * Runs the file layer against real temporary folders, in three groups. The first checks the plain
 * operations of RealFileSystem and the error each failure reports. The second wraps it in
 * FaultyFileSystem, which passes operations through while counting them and makes a chosen one
 * throw. The third plants links, folders and FIFOs where a file is expected and checks how
 * RealFileSystem and WriteFileAtomically treat them. The helpers WriteFile and ReadFile prepare
 * and inspect the disk without going through the faulty layer, so they never shift its count.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/FaultyFileSystem.h"
#include "engine/storage/RealFileSystem.h"
#include "engine/storage/WriteFileAtomically.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

class RealFileSystemTest : public ::testing::Test {
protected:
    RealFileSystem& _fs = RealFileSystem::Shared();
    TempFolder _folder;
};

TEST_F(RealFileSystemTest, WritesReadsRenamesAndDeletes) {
    const auto file = _folder / "record";
    WriteFile(file, "a much longer earlier content");
    _fs.WriteAllBytes(file, AsBytes("new"));
    EXPECT_EQ(ReadFile(file), "new");  // replaced, not overlaid
    EXPECT_EQ(ToText(_fs.ReadAllBytes(file)), "new");
    // An empty write leaves an existing, empty file; the read gives back no bytes, whereas a
    // missing file would make it throw.
    _fs.WriteAllBytes(file, AsBytes(""));
    EXPECT_TRUE(_fs.ReadAllBytes(file).empty());

    const auto other = _folder / "other";
    WriteFile(other, "other");
    _fs.Rename(other, file);  // replaces the destination
    EXPECT_EQ(ReadFile(file), "other");
    EXPECT_FALSE(_fs.Exists(other));
    _fs.Move(file, other);
    EXPECT_EQ(ReadFile(other), "other");

    EXPECT_TRUE(_fs.Delete(other));
    // Deleting a missing name is an answer, false, and not an error; an exception is kept for
    // failures such as a folder that is not empty.
    EXPECT_FALSE(_fs.Delete(other));
    EXPECT_FALSE(_fs.Exists(other));

    const auto nested = _folder / "a" / "b";
    _fs.CreateDirectories(nested);
    _fs.CreateDirectories(nested);  // an existing folder is fine
    EXPECT_TRUE(_fs.Exists(nested));
    _fs.FsyncDirectory(nested);
}

TEST_F(RealFileSystemTest, FailuresCarryTheOsErrorAndThePath) {
    WriteFile(_folder / "file", "x");
    _fs.CreateDirectories(_folder / "full" / "inner");
    struct Case {
        const char* Name;
        std::function<void()> Run;
        std::errc Error;
    };
    const auto missing = _folder / "missing";
    const std::vector<Case> cases = {
        {"read", [&] { _fs.ReadAllBytes(missing); }, std::errc::no_such_file_or_directory},
        {"write", [&] { _fs.WriteAllBytes(missing / "x", AsBytes("x")); },
         std::errc::no_such_file_or_directory},
        {"rename", [&] { _fs.Rename(missing, _folder / "to"); },
         std::errc::no_such_file_or_directory},
        {"move", [&] { _fs.Move(missing, _folder / "to"); }, std::errc::no_such_file_or_directory},
        {"delete", [&] { _fs.Delete(_folder / "full"); }, std::errc::directory_not_empty},
        {"create folder", [&] { _fs.CreateDirectories(_folder / "file" / "sub"); },
         std::errc::not_a_directory},
        {"flush folder", [&] { _fs.FsyncDirectory(missing); },
         std::errc::no_such_file_or_directory},
    };
    for (const Case& c : cases) {
        try {
            c.Run();
            ADD_FAILURE() << c.Name << " did not fail";
        } catch (const std::system_error& e) {
            // Two error_code values are equal only if the category matches as well as the number,
            // so the errors must be reported in the generic category.
            EXPECT_EQ(e.code(), std::make_error_code(c.Error)) << c.Name << ": " << e.what();
            const std::string text = e.what();
            EXPECT_NE(text.find(_folder.Path().string()), std::string::npos) << text;
            EXPECT_NE(text.find(std::make_error_code(c.Error).message()), std::string::npos)
                << text;
        }
    }
}

class FaultyFileSystemTest : public ::testing::Test {
protected:
    // Write + flush, rename, move, delete, create folder, read, folder flush.
    void RunEveryKind() {
        // Each step uses the file left by the previous one, from a to b to c, so the order matters
        // up to the delete.
        _faulty.WriteAllBytes(_folder / "a", AsBytes("0123456789"));
        _faulty.Rename(_folder / "a", _folder / "b");
        _faulty.Move(_folder / "b", _folder / "c");
        _faulty.Delete(_folder / "c");
        _faulty.CreateDirectories(_folder / "d");
        WriteFile(_folder / "r", "r");
        _faulty.ReadAllBytes(_folder / "r");
        _faulty.FsyncDirectory(_folder.Path());
    }

    TempFolder _folder;
    FaultyFileSystem _faulty{RealFileSystem::Shared()};
};

TEST_F(FaultyFileSystemTest, CountsEveryOperationByKind) {
    RunEveryKind();
    // Seven calls give eight entries, because WriteAllBytes counts as a write and then a flush;
    // the last Flush comes from FsyncDirectory.
    EXPECT_EQ(_faulty.Journal(),
              (std::vector<EFileOp>{EFileOp::Write, EFileOp::Flush, EFileOp::Rename, EFileOp::Move,
                                    EFileOp::Delete, EFileOp::CreateFolder, EFileOp::Read,
                                    EFileOp::Flush}));
    EXPECT_FALSE(_faulty.Fired());
}

TEST_F(FaultyFileSystemTest, MakesTheChosenOperationFailOnce) {
    const auto file = _folder / "file";
    // Counting starts at the arming and looks at writes alone: the first write passes and the
    // second throws. Of its ten bytes five reach the disk, and the earlier content is already
    // gone.
    _faulty.FailNth(2, EFileOp::Write);
    _faulty.WriteAllBytes(file, AsBytes("first"));
    EXPECT_THROW(_faulty.WriteAllBytes(file, AsBytes("0123456789")), std::system_error);
    EXPECT_EQ(ReadFile(file), "01234");  // a torn write keeps the first half
    EXPECT_TRUE(_faulty.Fired());
    _faulty.WriteAllBytes(file, AsBytes("third"));
    EXPECT_EQ(ReadFile(file), "third");

    // The flush comes after the bytes were written, so the call throws although the whole content
    // can be read back.
    _faulty.FailNth(1, EFileOp::Flush);
    EXPECT_THROW(_faulty.WriteAllBytes(file, AsBytes("unflushed")), std::system_error);
    EXPECT_EQ(ReadFile(file), "unflushed");

    // Any kind: the 3rd counted operation, here the rename, fails and changes nothing.
    _faulty.FailNth(3);
    WriteFile(_folder / "a", "a");
    // This call takes up operations 1 and 2, its write and its flush, which makes the rename below
    // number 3.
    _faulty.WriteAllBytes(_folder / "b", AsBytes("b"));
    try {
        _faulty.Rename(_folder / "a", _folder / "b");
        ADD_FAILURE() << "the rename did not fail";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find("rename"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(_folder / "b"), "b");
    EXPECT_TRUE(_faulty.Exists(_folder / "a"));
}

TEST_F(FaultyFileSystemTest, AFullDiskFailsFromTheChosenOperationOn) {
    // No kind is given, so everything counted adds up: the write and flush of a are 1 and 2, the
    // rename is 3 and throws, and the delete and read after it throw too.
    _faulty.FailNth(3, std::nullopt, EFaultMode::FromThen);
    _faulty.WriteAllBytes(_folder / "a", AsBytes("a"));
    EXPECT_THROW(_faulty.Rename(_folder / "a", _folder / "b"), std::system_error);
    EXPECT_THROW(_faulty.Delete(_folder / "a"), std::system_error);
    EXPECT_THROW(_faulty.ReadAllBytes(_folder / "a"), std::system_error);
    EXPECT_TRUE(_faulty.Exists(_folder / "a"));  // never counted, never fails
    _faulty.Disarm();
    RunEveryKind();
    // Numbering starts at 1, so 0 names no operation and is rejected.
    EXPECT_THROW(_faulty.FailNth(0), std::invalid_argument);
}

}  // namespace
}  // namespace engine

// ---- Links and other non-regular files --------------------------------------------------------

namespace engine {
namespace {

// What can be planted at a file's name instead of the file. Each builder makes it at path, with
// outside (a regular file beyond the data folder) as the link's target.
struct PlantedCase {
    const char* What;
    std::function<void(const std::filesystem::path& path, const std::filesystem::path& outside)>
        Plant;
};

// Each entry leaves something other than a regular file at path. The dangling link points at a
// name that is never created, and the folder and FIFO ignore outside.
std::vector<PlantedCase> PlantedCases() {
    return {
        {"a link to a file",
         [](const auto& path, const auto& outside) {
             std::filesystem::create_symlink(outside, path);
         }},
        {"a dangling link",
         [](const auto& path, const auto& outside) {
             std::filesystem::create_symlink(outside.string() + ".missing", path);
         }},
        {"a folder",
         [](const auto& path, const auto&) { std::filesystem::create_directory(path); }},
        {"a FIFO",
         [](const auto& path, const auto&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
}

class PlantedFileTest : public ::testing::Test {
protected:
    RealFileSystem& _fs = RealFileSystem::Shared();
    TempFolder _folder;
    TempFolder _elsewhere;
    // Members are initialised in declaration order, so _elsewhere has to stay above this line.
    const std::filesystem::path _outside = _elsewhere / "victim";
};

TEST_F(PlantedFileTest, NothingButARegularFileIsReadWrittenOrCreatedOver) {
    for (const PlantedCase& c : PlantedCases()) {
        WriteFile(_outside, "outside");
        const auto path = _folder / "record";
        c.Plant(path, _outside);
        // The entry itself is judged, not what it points at: a link to a regular file is still
        // Other, and a dangling link still exists.
        EXPECT_EQ(_fs.KindOf(path), EPathKind::Other) << c.What;
        EXPECT_TRUE(_fs.Exists(path)) << c.What;
        // A FIFO must be refused at once, not waited on for a writer.
        EXPECT_THROW(_fs.ReadAllBytes(path), std::system_error) << c.What;
        EXPECT_THROW(_fs.WriteAllBytes(path, AsBytes("record")), std::system_error) << c.What;
        EXPECT_THROW(_fs.WriteNewFile(path, AsBytes("record")), std::system_error) << c.What;
        EXPECT_EQ(ReadFile(_outside), "outside") << c.What;
        std::filesystem::remove_all(path);
    }
}

TEST_F(PlantedFileTest, KindsAndExclusiveCreation) {
    const auto file = _folder / "file";
    EXPECT_EQ(_fs.KindOf(file), EPathKind::Missing);
    _fs.WriteNewFile(file, AsBytes("first"));
    EXPECT_EQ(_fs.KindOf(file), EPathKind::RegularFile);
    EXPECT_EQ(ReadFile(file), "first");
    try {
        _fs.WriteNewFile(file, AsBytes("second"));
        ADD_FAILURE() << "an existing file was created over";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::file_exists);
    }
    EXPECT_EQ(ReadFile(file), "first");
}

TEST_F(PlantedFileTest, ATemporaryFileLeftAsALinkIsSetAsideAndItsTargetKept) {
    LogCapture log;
    for (const PlantedCase& c : PlantedCases()) {
        WriteFile(_outside, "outside");
        const auto path = _folder / "record";
        auto temporary = path;
        // On a path, += extends the file name itself, whereas / would have started a new component
        // below record.
        temporary += AtomicWriteSuffix;
        c.Plant(temporary, _outside);
        log.Clear();
        WriteFileAtomically(_fs, path, AsBytes("record"));
        EXPECT_EQ(ReadFile(path), "record") << c.What;
        EXPECT_EQ(_fs.KindOf(path), EPathKind::RegularFile) << c.What;
        EXPECT_EQ(ReadFile(_outside), "outside") << c.What;
        EXPECT_FALSE(_fs.Exists(temporary)) << c.What;
        auto aside = temporary;
        // The name is built from the temporary name, DamagedInfix and a number; 1 fits each case
        // because the previous one is removed at the end of the loop.
        aside += std::string(DamagedInfix) + "1";
        EXPECT_EQ(_fs.KindOf(aside), EPathKind::Other) << c.What;
        EXPECT_EQ(log.Count(ELogLevel::Warning), 1u) << c.What;
        EXPECT_TRUE(log.Contains(ELogLevel::Warning, temporary.string())) << c.What;
        std::filesystem::remove_all(aside);
        std::filesystem::remove(path);
    }
}

TEST_F(PlantedFileTest, ARegularLeftoverTemporaryIsReplacedWithoutTouchingItsHardLinks) {
    const auto path = _folder / "record";
    auto temporary = path;
    temporary += AtomicWriteSuffix;
    WriteFile(_outside, "outside");
    // A hard link shares its content with _outside, so overwriting the leftover in place would
    // change the outside file to "record" as well. The last check holds only if the leftover name
    // was dropped and a new file made.
    std::filesystem::create_hard_link(_outside, temporary);
    WriteFileAtomically(_fs, path, AsBytes("record"));
    EXPECT_EQ(ReadFile(path), "record");
    EXPECT_EQ(ReadFile(_outside), "outside");
}

}  // namespace
}  // namespace engine
