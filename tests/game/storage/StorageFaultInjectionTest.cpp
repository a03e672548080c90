// In the manner of SQLite's I/O-error tests: count the file operations of one save, then make
// the 1st, 2nd, ... Nth of them fail in turn (once, and from then on as a full disk would), and
// check after each failure that the error was logged, the store let go of its buffer and flag,
// a complete record still loads, and the next save succeeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/BackgroundJobs.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FaultyFileSystem.h"
#include "engine/storage/RealFileSystem.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/DefaultSeparateThreadExecutor.h"
#include "game/storage/LocalStorageDao.h"
#include "game/storage/ThreadedLocalStorageDao.h"
#include "tests/game/storage/StorageFixtures.h"

namespace game {
namespace {

using testing::MakeSnapshot;
using testing::SnapshotRecord;
using testing::TempFolder;

// `TagOf` must get the same count that `MakeSnapshot` got, or it reports a whole snapshot as
// damaged.
constexpr int Entries = 20;

bool Has(const std::vector<engine::EFileOp>& ops, engine::EFileOp op) {
    return std::find(ops.begin(), ops.end(), op) != ops.end();
}

// Each test runs once per fault mode. The members build on one another in declaration order: the
// folder needs the path of `temp` and the file system `fs`, so it comes last and is destroyed
// first.
class FaultInjectionTest : public ::testing::TestWithParam<engine::EFaultMode> {
protected:
    TempFolder temp;
    engine::FaultyFileSystem fs{engine::RealFileSystem::Shared()};
    engine::DataFolder folder{temp.Path(), fs};
};

TEST_P(FaultInjectionTest, EveryFailingStepOfAThreadedSaveLeavesACompleteRecord) {
    engine::BackgroundJobs jobs;
    DefaultSeparateThreadExecutor<std::string> serialize(jobs);
    DefaultSeparateThreadExecutor<DataPoolPtr> encode(jobs);
    DefaultSeparateThreadExecutor<> write(jobs);
    ThreadedLocalStorageDao<SnapshotRecord> dao(serialize, encode, write, folder, "gameState");
    // Draining before returning keeps a single save in flight, so the journal and the fault
    // counter see the steps of that save alone.
    auto saveAndWait = [&](int tag) {
        dao.Save(MakeSnapshot(tag, Entries));
        testing::DrainJobs(jobs);
    };
    saveAndWait(1);
    saveAndWait(2);
    // From here the journal records just the third save; its length is the number of rounds below,
    // and entry n - 1 names the step that round n breaks.
    fs.ClearJournal();
    saveAndWait(3);  // with both the file and ".old" present: the longest sequence of steps
    const std::vector<engine::EFileOp> steps = fs.Journal();
    for (engine::EFileOp op :
         {engine::EFileOp::Write, engine::EFileOp::Flush, engine::EFileOp::Delete,
          engine::EFileOp::Rename, engine::EFileOp::Move}) {
        EXPECT_TRUE(Has(steps, op)) << engine::FileOpName(op);
    }

    // Tag of the record known to be on disk when a round starts. Round 1 accepts 3 or 101 after
    // the failure, then saves 201; round 2 accepts 201 or 102.
    int last = 3;
    for (std::size_t n = 1; n <= steps.size(); ++n) {
        SCOPED_TRACE("failing step " + std::to_string(n) + " (" +
                     std::string(engine::FileOpName(steps[n - 1])) + ")");
        engine::LogCapture log;
        const int tag = 100 + static_cast<int>(n);
        // With no operation named, the count runs over all kinds of operation and so matches the
        // position in `steps`.
        fs.FailNth(n, std::nullopt, GetParam());
        saveAndWait(tag);
        // Must come before the load: in the `FromThen` mode the later operations would go on
        // failing and the load would be tested instead of the save.
        fs.Disarm();
        // Shows that the save really got as far as step n; otherwise the round would pass without
        // having tested a failure.
        EXPECT_TRUE(fs.Fired());
        EXPECT_GE(log.Count(engine::ELogLevel::Error), 1u);
        EXPECT_FALSE(dao.SaveInProgress());
        EXPECT_EQ(dao.FreePoolCount(), dao.PoolCount());
        EXPECT_EQ(dao.QueuedSaveCount(), 0u);

        const std::optional<SnapshotRecord> loaded = dao.Load();
        ASSERT_TRUE(loaded.has_value());
        const std::optional<int> loadedTag = testing::TagOf(*loaded, Entries);
        // Both outcomes are right: a step that fails before the new record is in place leaves the
        // previous one, a later step leaves the new one. A mixture gives no tag and fails here.
        ASSERT_TRUE(loadedTag == last || loadedTag == tag) << loadedTag.value_or(-1);

        log.Clear();
        saveAndWait(200 + static_cast<int>(n));
        EXPECT_EQ(log.Count(engine::ELogLevel::Error), 0u);
        // If nothing loads, the empty record has 0 entries instead of 20, so `TagOf` gives no tag
        // and the comparison fails without throwing.
        EXPECT_EQ(testing::TagOf(dao.Load().value_or(SnapshotRecord{}), Entries),
                  200 + static_cast<int>(n));
        last = 200 + static_cast<int>(n);
    }
}

TEST_P(FaultInjectionTest, EveryFailingStepOfAPlainSaveLeavesACompleteRecord) {
    LocalStorageDao<CommonPlayerData> dao(folder, "commonPlayerData");
    // The first save puts a file in place, so the journalled second one goes through the steps of
    // replacing it.
    dao.Save(CommonPlayerData{EScene::Level_1, 1});
    fs.ClearJournal();
    dao.Save(CommonPlayerData{EScene::Level_1, 2});
    const std::vector<engine::EFileOp> steps = fs.Journal();
    EXPECT_TRUE(Has(steps, engine::EFileOp::Write));
    EXPECT_TRUE(Has(steps, engine::EFileOp::Flush));
    EXPECT_TRUE(Has(steps, engine::EFileOp::Rename));

    int last = 2;
    for (std::size_t n = 1; n <= steps.size(); ++n) {
        SCOPED_TRACE("failing step " + std::to_string(n) + " (" +
                     std::string(engine::FileOpName(steps[n - 1])) + ")");
        engine::LogCapture log;
        const int coins = 100 + static_cast<int>(n);
        fs.FailNth(n, std::nullopt, GetParam());
        dao.Save(CommonPlayerData{EScene::Level_2, coins});
        fs.Disarm();
        EXPECT_TRUE(fs.Fired());
        // The plain save does its work within the call, so one broken save must log exactly one
        // error and must not throw into the test.
        EXPECT_EQ(log.Count(engine::ELogLevel::Error), 1u);

        const std::optional<CommonPlayerData> loaded = dao.Load();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_TRUE(loaded->coins == last || loaded->coins == coins) << loaded->coins;

        dao.Save(CommonPlayerData{EScene::Level_3, 200 + static_cast<int>(n)});
        // The level differs from that of the failed save, so a record left over from that save
        // cannot pass as this one.
        EXPECT_EQ(dao.Load(), (CommonPlayerData{EScene::Level_3, 200 + static_cast<int>(n)}));
        last = 200 + static_cast<int>(n);
    }
}

// An empty result already means that there is no usable record. A failed read has to throw
// instead, or the caller would take an existing save for a missing one.
TEST(StorageReadErrorTest, AReadErrorOfAnExistingFileReachesTheCaller) {
    TempFolder temp;
    engine::FaultyFileSystem fs(engine::RealFileSystem::Shared());
    engine::DataFolder folder(temp.Path(), fs);
    testing::ManualExecutor<std::string> serialize;
    testing::ManualExecutor<DataPoolPtr> encode;
    testing::ManualExecutor<> write;
    ThreadedLocalStorageDao<SnapshotRecord> threaded(serialize, encode, write, folder, "gameState");
    LocalStorageDao<CommonPlayerData> plain(folder, "commonPlayerData");
    // Written by hand, because the manual executors are never run here and a threaded save would
    // not reach the disk.
    testing::WriteFile(temp / "gameState", "{\"SaveState\":[]}");
    plain.Save(CommonPlayerData{});

    // Counting reads alone makes the first read fail, whatever other operations the load performs
    // before it.
    fs.FailNth(1, engine::EFileOp::Read);
    EXPECT_THROW(threaded.Load(), std::system_error);
    fs.FailNth(1, engine::EFileOp::Read);
    EXPECT_THROW(plain.Load(), std::system_error);
}

// `Once` checks that the save cleans up while the disk still works; `FromThen` checks that it
// copes when its cleanup fails as well.
INSTANTIATE_TEST_SUITE_P(Modes, FaultInjectionTest,
                         ::testing::Values(engine::EFaultMode::Once, engine::EFaultMode::FromThen),
                         [](const auto& info) {
                             return info.param == engine::EFaultMode::Once ? "OneStepFails"
                                                                           : "DiskFullFromThen";
                         });

}  // namespace
}  // namespace game
