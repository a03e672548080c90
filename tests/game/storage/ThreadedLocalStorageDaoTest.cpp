/*
 * Drives the threaded store through its three stages: a record is serialised to text, the text is
 * encoded into a pooled buffer, and the buffer is written to disk. The continuation of one stage
 * starts the next, so with manual executors a test can stop between stages and look at the pools,
 * the queue and the files. The writer fills ".new", turns the current file into ".old" and then
 * moves ".new" into place. Loading needs none of the executors. The last two tests use real
 * threads and need `DrainJobs` before they check anything.
 */
#include "game/storage/ThreadedLocalStorageDao.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/BackgroundJobs.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/RealFileSystem.h"
#include "game/storage/DefaultSeparateThreadExecutor.h"
#include "kit/di/Container.h"
#include "tests/game/storage/StorageFixtures.h"

namespace game {
namespace {

using testing::MakeSnapshot;
using testing::ManualExecutor;
using testing::ReadFile;
using testing::SavedEntry;
using testing::SnapshotRecord;
using testing::TempFolder;
using testing::WriteFile;

// Members at their default are left out: there is no "Prefab", "IsCamera" or "Hours" here.
// Rotation and position are single strings with their parts joined by "|".
constexpr const char* OneEntryText =
    R"({"SaveState":[{"Timer":{"Minutes":1,"Seconds":5},"Rotation":"0|0.7071068|0|0.7071068",)"
    R"("Uid":{"_value":12},"Position":"1.5|0|-2"}]})";

// The record behind `OneEntryText`. Its 0.70710678 is deliberately longer than the seven digits
// that the text keeps, 0.7071068.
SnapshotRecord OneEntry() {
    SavedEntry entry;
    entry.Timer = testing::TimerRecord{0, 1, 5};
    entry.Rotation = engine::Quaternion{0.0f, 0.70710678f, 0.0f, 0.70710678f};
    entry.Uid = testing::UidRecord(12);
    entry.Position = engine::Vector3{1.5f, 0.0f, -2.0f};
    return SnapshotRecord{{entry}};
}

SnapshotRecord Tagged(int tag) {
    return MakeSnapshot(tag, 3);
}

/// The pipeline with every stage under the test's hand.
class ThreadedDaoTest : public ::testing::Test {
protected:
    // Declaration order matters: the store is built from the folder and the executors, so it
    // stands last and is destroyed before them.
    TempFolder temp;
    engine::DataFolder folder{temp.Path(), engine::RealFileSystem::Shared()};
    ManualExecutor<std::string> serialize;
    ManualExecutor<DataPoolPtr> encode;
    ManualExecutor<> write;
    ThreadedLocalStorageDao<SnapshotRecord> dao{serialize, encode, write, folder, "gameState"};

    std::string Current() const { return ReadFile(temp / "gameState"); }
    std::string Old() const { return ReadFile(temp / "gameState.old"); }
    bool Exists(const char* name) const { return std::filesystem::exists(temp / name); }

    /// Serialises and encodes every waiting save, oldest first; the writer is left alone.
    void EncodeAll() {
        // Encoding inside the loop finishes one save before the next is serialised, so records
        // reach the writer in the order they were saved.
        while (serialize.RunNext()) {
            while (encode.RunNext()) {
            }
        }
        // Picks up encodings that were already waiting when no save was left to serialise.
        while (encode.RunNext()) {
        }
    }
    void SaveAndFinish(const SnapshotRecord& record) {
        dao.Save(record);
        EncodeAll();
        // A loop, because the continuation of a write may hand a queued record to the writer,
        // which adds another job.
        while (write.RunNext()) {
        }
    }
    std::string TextOf(int tag) const { return RecordSerializer::Shared().Serialize(Tagged(tag)); }
};

TEST_F(ThreadedDaoTest, WritesTheCompactSnapshotTextExactly) {
    SaveAndFinish(OneEntry());
    EXPECT_EQ(Current(), OneEntryText);
    // 0.70710678 does not survive seven digits, so the loaded record is compared as text.
    const std::optional<SnapshotRecord> loaded = dao.Load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(RecordSerializer::Shared().Serialize(*loaded), OneEntryText);

    SaveAndFinish(SnapshotRecord{});
    EXPECT_EQ(Current(), R"({"SaveState":[]})");
}

TEST_F(ThreadedDaoTest, FilesAreJoinedToTheFolderWithOneSeparator) {
    EXPECT_EQ(dao.FilePath(), temp.Path() / "gameState");
    EXPECT_EQ(dao.NewFilePath(), temp.Path() / "gameState.new");
    EXPECT_EQ(dao.OldFilePath(), temp.Path() / "gameState.old");
}

TEST_F(ThreadedDaoTest, SaveDoesNoWorkBeforeTheStagesRun) {
    dao.Save(Tagged(1));
    EXPECT_EQ(serialize.Pending(), 1u);
    EXPECT_EQ(encode.Started(), 0u);
    EXPECT_FALSE(Exists("gameState.new"));
    // The flag covers the writer stage alone; a save still being serialised or encoded does not
    // set it.
    EXPECT_FALSE(dao.SaveInProgress());
    serialize.RunNext();
    encode.RunNext();
    EXPECT_TRUE(dao.SaveInProgress());  // handed to the writer
    // The store has two pools at this point: one travels with the record until its write has
    // ended, the other stays free.
    EXPECT_EQ(dao.FreePoolCount(), 1u);
    write.RunNext();
    EXPECT_FALSE(dao.SaveInProgress());
    EXPECT_EQ(dao.FreePoolCount(), 2u);
}

TEST_F(ThreadedDaoTest, RotatesCurrentToOldAndNewToCurrent) {
    SaveAndFinish(Tagged(1));
    EXPECT_EQ(Current(), TextOf(1));  // first save: ".new" moved to the file, no ".old" yet
    EXPECT_FALSE(Exists("gameState.old"));
    EXPECT_FALSE(Exists("gameState.new"));

    SaveAndFinish(Tagged(2));
    EXPECT_EQ(Current(), TextOf(2));
    EXPECT_EQ(Old(), TextOf(1));

    SaveAndFinish(Tagged(3));
    EXPECT_EQ(Current(), TextOf(3));
    EXPECT_EQ(Old(), TextOf(2));
    EXPECT_FALSE(Exists("gameState.new"));
}

TEST_F(ThreadedDaoTest, ABurstWritesOnlyTheNewestAfterTheWriteInFlight) {
    dao.Save(Tagged(1));
    EncodeAll();
    ASSERT_TRUE(dao.SaveInProgress());
    EXPECT_EQ(write.Started(), 1u);

    // Record 2 takes the second pool and waits. Record 3 needs a third pool, then replaces 2 and
    // frees its pool. Record 4 takes that pool and replaces 3, which leaves three pools with one
    // free.
    for (int tag : {2, 3, 4}) {
        dao.Save(Tagged(tag));
        EncodeAll();
    }
    // One pool writing, one waiting; the dropped records' pools are back in the free queue.
    EXPECT_EQ(write.Started(), 1u);
    EXPECT_EQ(dao.QueuedSaveCount(), 1u);
    EXPECT_EQ(dao.PoolCount(), 3u);
    EXPECT_EQ(dao.FreePoolCount(), 1u);

    write.RunNext();  // the first write ends; the queued record goes to the writer
    EXPECT_EQ(write.Started(), 2u);
    EXPECT_EQ(dao.QueuedSaveCount(), 0u);
    EXPECT_TRUE(dao.SaveInProgress());
    write.RunNext();
    EXPECT_FALSE(dao.SaveInProgress());
    EXPECT_EQ(dao.FreePoolCount(), 3u);
    EXPECT_EQ(Current(), TextOf(4));
    // Records 2 and 3 never reached the disk, so the version before 4 is 1.
    EXPECT_EQ(Old(), TextOf(1));
}

TEST_F(ThreadedDaoTest, EncodedRecordsReachTheWriterInTheOrderTheirEncodingEnds) {
    dao.Save(Tagged(1));
    dao.Save(Tagged(2));
    serialize.RunNext();
    serialize.RunNext();
    ASSERT_EQ(encode.Pending(), 2u);
    // A pool is taken when the encoding is queued, not when it runs, so two waiting encodings
    // already hold both.
    EXPECT_EQ(dao.FreePoolCount(), 0u);
    // The later record's encoding ends first, so it is written first: no sequence numbers.
    encode.RunLast();
    encode.RunNext();
    // Writes record 2 and, in its continuation, passes on record 1, which had queued behind it;
    // the next call writes that one.
    write.RunNext();
    write.RunNext();
    EXPECT_EQ(Current(), TextOf(1));
    EXPECT_EQ(Old(), TextOf(2));
}

TEST_F(ThreadedDaoTest, LoadFallsBackToOldOnlyWhenTheFileIsMissing) {
    EXPECT_EQ(dao.Load(), std::nullopt);

    WriteFile(temp / "gameState.old", TextOf(1));
    EXPECT_EQ(dao.Load(), Tagged(1));

    // The whole record in ".old" does not help here: the fallback depends on the file being
    // absent, not on whether its content can be read.
    WriteFile(temp / "gameState", "{\"SaveState\":[{\"Uid\":");  // damaged
    EXPECT_EQ(dao.Load(), std::nullopt);

    WriteFile(temp / "gameState", TextOf(2));
    WriteFile(temp / "gameState.new", TextOf(3));  // never read
    EXPECT_EQ(dao.Load(), Tagged(2));

    WriteFile(temp / "gameState", R"({"SaveState":[{"Rotation":"1|2"}]})");  // too few pieces
    EXPECT_EQ(dao.Load(), std::nullopt);
}

TEST_F(ThreadedDaoTest, ALongerStaleNewFileIsReplacedWhole) {
    // Far longer than the text of three entries, so a write that did not cut the file to length
    // would leave a tail of x's.
    WriteFile(temp / "gameState.new", std::string(5000, 'x'));
    SaveAndFinish(Tagged(1));
    EXPECT_EQ(Current(), TextOf(1));
}

TEST_F(ThreadedDaoTest, AfterAnInterruptedSaveOldStaysUntilTheNewFileIsIn) {
    // Killed between the rename and the move: no file, the last version as ".old".
    WriteFile(temp / "gameState.old", TextOf(1));
    WriteFile(temp / "gameState.new", TextOf(2).substr(0, 10));
    SaveAndFinish(Tagged(3));
    EXPECT_EQ(Current(), TextOf(3));
    // With no current file to rotate, ".old" holds the sole complete record. Deleting it before
    // the move would leave a moment in which a crash loses everything.
    EXPECT_EQ(Old(), TextOf(1));
}

TEST_F(ThreadedDaoTest, RemoveDeletesTheFileAndOldButNotASaveInFlight) {
    SaveAndFinish(Tagged(1));
    SaveAndFinish(Tagged(2));
    dao.Remove();
    EXPECT_FALSE(Exists("gameState"));
    EXPECT_FALSE(Exists("gameState.old"));
    EXPECT_EQ(dao.Load(), std::nullopt);

    dao.Save(Tagged(3));
    EncodeAll();
    // The record is already with the writer, and removing the files does not cancel it: the write
    // that follows creates the file again.
    dao.Remove();
    write.RunNext();
    EXPECT_EQ(dao.Load(), Tagged(3));
}

TEST_F(ThreadedDaoTest, SaveCopiesTheRecordSoTheCallerMayChangeItAtOnce) {
    SnapshotRecord record = Tagged(1);
    dao.Save(record);
    // Nothing has been serialised yet, so a store that kept a reference would write the empty
    // record twice and ".old" would not hold record 1.
    record.SaveState.clear();
    SaveAndFinish(record);  // the second, empty save waits behind nothing: it is written last
    EXPECT_EQ(Old(), TextOf(1));
}

TEST_F(ThreadedDaoTest, ARecordLargerThanTheBufferIsDroppedWithItsBufferReturned) {
    engine::LogCapture log;
    SnapshotRecord huge;
    SavedEntry entry;
    // The prefab name alone fills the buffer, so the JSON around it is certain to push the text
    // over the limit.
    entry.Prefab = std::string(DataPool::BufferSize, 'p');
    huge.SaveState.push_back(entry);

    SaveAndFinish(Tagged(1));
    SaveAndFinish(huge);
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "save buffer"));
    // A pool kept after the failure would be lost to later saves, and a flag left set would make
    // them queue behind a write that never ends.
    EXPECT_EQ(dao.FreePoolCount(), dao.PoolCount());
    EXPECT_FALSE(dao.SaveInProgress());
    EXPECT_EQ(Current(), TextOf(1));

    SaveAndFinish(Tagged(2));
    EXPECT_EQ(Current(), TextOf(2));
}

TEST_F(ThreadedDaoTest, AStoreThatEndedIgnoresLateContinuations) {
    // The executors live outside the block so that they outlast the store and still hold its job
    // once it is gone.
    ManualExecutor<std::string> lateSerialize;
    ManualExecutor<DataPoolPtr> lateEncode;
    ManualExecutor<> lateWrite;
    {
        ThreadedLocalStorageDao<SnapshotRecord> gone(lateSerialize, lateEncode, lateWrite, folder,
                                                     "gone");
        gone.Save(Tagged(1));
    }
    // The serialising job itself still runs, but its continuation must notice that the store has
    // ended and not start an encoding through it.
    EXPECT_TRUE(lateSerialize.RunNext());
    EXPECT_EQ(lateEncode.Started(), 0u);
}

// The same pipeline on the real executors: threads, Poll, continuations on this thread.
TEST(ThreadedDaoOnThreadsTest, SavesAndRotatesThroughTheBackgroundJobs) {
    TempFolder temp;
    engine::DataFolder folder(temp.Path(), engine::RealFileSystem::Shared());
    engine::BackgroundJobs jobs;
    DefaultSeparateThreadExecutor<std::string> serialize(jobs);
    DefaultSeparateThreadExecutor<DataPoolPtr> encode(jobs);
    DefaultSeparateThreadExecutor<> write(jobs);
    ThreadedLocalStorageDao<SnapshotRecord> dao(serialize, encode, write, folder, "gameState");

    // Drained on its own so that record 1 is on disk before the burst begins; whichever burst
    // record lands last then has a tag of at least 2.
    dao.Save(MakeSnapshot(1, 50));
    testing::DrainJobs(jobs);
    for (int tag = 2; tag <= 5; ++tag) {
        dao.Save(MakeSnapshot(tag, 50));
    }
    testing::DrainJobs(jobs);

    EXPECT_FALSE(dao.SaveInProgress());
    EXPECT_EQ(dao.FreePoolCount(), dao.PoolCount());
    const std::optional<SnapshotRecord> loaded = dao.Load();
    ASSERT_TRUE(loaded.has_value());
    // Encodings race, so any of the burst may be last; each is whole.
    const std::optional<int> tag = testing::TagOf(*loaded, 50);
    ASSERT_TRUE(tag.has_value());
    EXPECT_GE(*tag, 2);
    EXPECT_FALSE(std::filesystem::exists(temp / "gameState.new"));
}

// As the project scope wires it: shared executors, a store per consumer for one file name.
TEST(ThreadedDaoOnThreadsTest, TheContainerGivesEachConsumerItsOwnStoreForTheFile) {
    TempFolder temp;
    engine::DataFolder folder(temp.Path(), engine::RealFileSystem::Shared());
    engine::BackgroundJobs jobs;
    kit::di::Container container;
    container.Bind<engine::BackgroundJobs>().FromInstance(jobs);
    container.Bind<engine::DataFolder>().FromInstance(folder);
    // One executor of each kind is shared by all stores, and all of them use the `jobs` instance
    // that the test drains.
    container.BindInterfacesTo<DefaultSeparateThreadExecutor<std::string>>().AsSingle();
    container.BindInterfacesTo<DefaultSeparateThreadExecutor<DataPoolPtr>>().AsSingle();
    container.BindInterfacesTo<DefaultSeparateThreadExecutor<>>().AsSingle();
    // Transient, so each resolve builds a new store with its own pools and flag; the file name is
    // the argument the container cannot supply from its bindings.
    container.Bind<IDao<SnapshotRecord>>()
        .To<ThreadedLocalStorageDao<SnapshotRecord>>()
        .WithArguments(std::string("gameState"))
        .AsTransient();
    container.Start();

    auto& first = container.Resolve<IDao<SnapshotRecord>>();
    auto& second = container.Resolve<IDao<SnapshotRecord>>();
    ASSERT_NE(&first, &second);
    EXPECT_EQ(dynamic_cast<ThreadedLocalStorageDao<SnapshotRecord>&>(second).FilePath(),
              temp.Path() / "gameState");
    first.Save(MakeSnapshot(7, 4));
    testing::DrainJobs(jobs);
    // The second store never saved anything, so the record can only have come from the file that
    // both stores share.
    EXPECT_EQ(second.Load(), MakeSnapshot(7, 4));
    container.Dispose();
}

}  // namespace
}  // namespace game
