// The window's place on its own record file: what is saved comes back, and a record no window
// could have left is set aside like any other damaged record.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/RealFileSystem.h"
#include "game/storage/LocalStorageDao.h"
#include "game/storage/WindowPlacementRecord.h"
#include "tests/game/storage/StorageFixtures.h"

namespace game {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Runs a real LocalStorageDao over a temporary folder, so each expectation can be checked both
// through Load and in the bytes on disk. One test goes through Save and compares the exact text of
// the file. The other writes its texts straight into the file, past Save, and then follows what
// Load returns, logs and leaves behind under another name.
class WindowPlacementRecordTest : public ::testing::Test {
public:
    // Each member is built from the one above it, so the order of declaration matters: the path
    // must exist before the folder, and the folder before the dao.
    TempFolder temp;
    engine::DataFolder folder{temp.Path(), engine::RealFileSystem::Shared()};
    LocalStorageDao<WindowPlacementRecord> dao{folder,
                                               std::string(WindowPlacementRecord::FileName)};
};

TEST_F(WindowPlacementRecordTest, ASavedPlaceReadsBackFromItsOwnFile) {
    // Nothing has been saved yet, so a missing file reads as an empty optional.
    EXPECT_EQ(dao.Load(), std::nullopt);
    const WindowPlacementRecord placed{-1200, 35, 489, 870};
    dao.Save(placed);
    // The exact text pins the key names, their order and the lack of spaces; a negative X is an
    // ordinary value and must survive.
    EXPECT_EQ(ReadFile(temp / "windowPlacement"), R"({"X":-1200,"Y":35,"Width":489,"Height":870})");
    EXPECT_EQ(dao.Load(), placed);
}

TEST_F(WindowPlacementRecordTest, ARecordNoWindowCouldLeaveIsSetAsideWithOneWarning) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"cut short", R"({"X":10,"Y":20,"Wid)"},
        {"a zero width", R"({"X":10,"Y":20,"Width":0,"Height":870})"},
        {"a negative height", R"({"X":10,"Y":20,"Width":489,"Height":-5})"},
        {"a side beyond any screen", R"({"X":10,"Y":20,"Width":489,"Height":99999})"},
        {"a corner off every desktop", R"({"X":5000000,"Y":20,"Width":489,"Height":870})"},
        {"not numbers", R"({"X":"left","Y":20,"Width":489,"Height":870})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the count of one warning belongs to that case alone.
        engine::LogCapture log;
        WriteFile(temp / "windowPlacement", c.text);
        EXPECT_EQ(dao.Load(), std::nullopt);
        EXPECT_EQ(log.Count(engine::ELogLevel::Warning), 1u);
        EXPECT_EQ(ReadFile(temp / "windowPlacement.damaged-1"), c.text);
        // Every case expects the suffix 1, so the file set aside by the previous case has to be
        // gone first.
        std::filesystem::remove(temp / "windowPlacement.damaged-1");
        // The next save writes a good record in its place.
        dao.Save({0, 0, 540, 960});
        EXPECT_EQ(dao.Load(), (WindowPlacementRecord{0, 0, 540, 960}));
    }
}

}  // namespace
}  // namespace game
