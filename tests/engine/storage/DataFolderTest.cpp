/*
 * Checks how a data folder tidies its path text, joins file names onto it, picks a default
 * location and comes into being on disk. The path checks compare only text, while the creation
 * check works in a temporary folder through a file system that can be told to fail. Constructing a
 * folder object leaves the disk alone; the directory appears when EnsureCreated runs.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <system_error>

#include "engine/storage/FaultyFileSystem.h"
#include "engine/storage/RealFileSystem.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;

TEST(DataFolder, PathTextEndsInOneSeparatorAndJoinUsesOne) {
    for (const char* given : {"/data/snipfall", "/data/snipfall/", "/data//snipfall/./"}) {
        const DataFolder folder(given, RealFileSystem::Shared());
        EXPECT_EQ(folder.PathText(), "/data/snipfall/") << given;
        EXPECT_EQ(folder.PathText() + "commonPlayerData", "/data/snipfall/commonPlayerData");
        EXPECT_EQ(folder.Join("gameState.new").string(), "/data/snipfall/gameState.new") << given;
    }
    EXPECT_EQ(DataFolder("relative", RealFileSystem::Shared()).PathText(), "relative/");
    EXPECT_EQ(DataFolder("/", RealFileSystem::Shared()).PathText(), "/");

    const DataFolder folder("/data", RealFileSystem::Shared());
    EXPECT_THROW(folder.Join(""), std::invalid_argument);
    // Appending an absolute path with std::filesystem replaces the left side, so accepting this
    // name would lead out of the data folder.
    EXPECT_THROW(folder.Join("/etc/passwd"), std::invalid_argument);
    EXPECT_THROW(DataFolder("", RealFileSystem::Shared()), std::invalid_argument);
}

TEST(DataFolder, DefaultPathFollowsTheDataHome) {
    EXPECT_EQ(DataFolder::DefaultPath("/xdg", "/home/u"), "/xdg/snipfall");
    // An empty data home counts as unset, just as null does.
    EXPECT_EQ(DataFolder::DefaultPath("", "/home/u"), "/home/u/.local/share/snipfall");
    EXPECT_EQ(DataFolder::DefaultPath(nullptr, "/home/u"), "/home/u/.local/share/snipfall");
    EXPECT_EQ(DataFolder::DefaultPath(nullptr, nullptr), "./snipfall");
}

TEST(DataFolder, IsCreatedOnFirstUseThroughTheSeam) {
    TempFolder temp;
    FaultyFileSystem fs(RealFileSystem::Shared());
    DataFolder folder(temp / "deep" / "data", fs);
    EXPECT_FALSE(fs.Exists(folder.Path()));
    folder.EnsureCreated();
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
    // A second call on an existing folder must not throw.
    folder.EnsureCreated();

    DataFolder refused(temp / "other", fs);
    // Counting starts at this call, so the creation above does not use up the 1.
    fs.FailNth(1, EFileOp::CreateFolder);
    EXPECT_THROW(refused.EnsureCreated(), std::system_error);
    EXPECT_FALSE(fs.Exists(refused.Path()));
}

}  // namespace
}  // namespace engine
