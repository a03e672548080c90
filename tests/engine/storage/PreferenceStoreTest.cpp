/*
 * Runs PreferenceStore against real SQLite files in a temporary folder. Stores keep their values
 * in memory, so a test that wants to know what reached the disk opens a second store on the same
 * file. The first tests cover values, kinds and deletions, the next ones damaged, replaced,
 * blocked or unreachable files, and the last ones saves driven by the frame clock, by background
 * jobs and across a fork. Where BackgroundJobs is used it is declared before the store, so that it
 * outlives the store holding its address.
 */
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/BackgroundJobs.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/RealFileSystem.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// The test framework builds a new fixture for each test, so every test starts with a folder of its
// own and no store file in it.
class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return _folder / "prefs.sqlite3"; }
    // Each call reads the file afresh. A temporary such as Open()->HasKey(...) therefore shows the
    // disk as it is at that moment and closes again at the end of the statement.
    std::unique_ptr<PreferenceStore> Open() const {
        return std::make_unique<PreferenceStore>(File());
    }
    // Numbers start at 1 and go up with each file set aside in the same folder; earlier ones stay
    // in place.
    std::filesystem::path Damaged(int n) const {
        return _folder / ("prefs.sqlite3.damaged-" + std::to_string(n));
    }

    TempFolder _folder;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReopen) {
    const std::vector<std::pair<std::string, std::int32_t>> ints = {
        {"musicon", 1},
        {"zero", 0},
        {"negative", -1},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()}};
    const std::vector<std::pair<std::string, float>> floats = {
        {"volume", 0.7071068f}, {"tiny", 1e-5f}, {"cold", -std::numeric_limits<float>::infinity()}};
    // Keys and texts that would break SQL built by concatenation.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"GeoLoc", R"({"country":"DE","city":"Köln 日本"})"},
        {"it's \"quoted\"; DROP TABLE prefs; --", "'); DELETE FROM prefs; --"},
        {"", "empty key"},
        {"empty text", ""},
        {"with nul", std::string("a\0b", 3)}};
    {
        // Written through the DataFolder constructor but reopened by path below, so this also pins
        // the file name that the store picks inside the folder.
        DataFolder folder(_folder.Path(), RealFileSystem::Shared());
        PreferenceStore store(folder);
        for (const auto& [key, value] : ints)
            store.SetInt(key, value);
        for (const auto& [key, value] : floats)
            store.SetFloat(key, value);
        for (const auto& [key, value] : strings)
            store.SetString(key, value);
        // Kept out of the list because NaN never equals itself and needs isnan after the reopen.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.HasPendingChanges());
    }
    const auto store = Open();
    for (const auto& [key, value] : ints) {
        // The default 42 is none of the stored values, so a lost key cannot pass by falling back
        // to it.
        EXPECT_EQ(store->GetInt(key, 42), value) << key;
        EXPECT_EQ(store->KindOf(key), EPreferenceKind::Int) << key;
    }
    for (const auto& [key, value] : floats)
        EXPECT_EQ(store->GetFloat(key, 42.0f), value) << key;
    // The comparison covers the full length, so "a\0b" must come back with three characters, and
    // the default "x" tells a stored empty text from a missing key.
    for (const auto& [key, value] : strings)
        EXPECT_EQ(store->GetString(key, "x"), value) << key;
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->KindOf("missing").has_value());
}

TEST_F(PreferenceStoreTest, ReadsComeFromMemoryAndWritesReachTheDiskOnlyOnSave) {
    auto writer = Open();
    // Opened before the write, to show further down that an open store does not pick up what
    // another one saves.
    auto earlyReader = Open();
    writer->SetInt("soundfxon", 1);
    EXPECT_EQ(writer->GetInt("soundfxon"), 1);  // visible at once
    EXPECT_TRUE(writer->HasPendingChanges());
    EXPECT_FALSE(Open()->HasKey("soundfxon"));  // not on disk yet

    ASSERT_TRUE(writer->Save());
    EXPECT_EQ(Open()->GetInt("soundfxon"), 1);
    // A store read its file once, at open; later changes on disk do not show through.
    EXPECT_FALSE(earlyReader->HasKey("soundfxon"));
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneKindTheKindOfItsLastWrite) {
    {
        auto store = Open();
        store->SetInt("AppVersion", 3);
        store->SetString("AppVersion", "1.2.0");
        // A getter of another kind returns the default and converts nothing. The same holds after
        // the reopen, where 2.5 read as an integer gives 9, not 2.
        EXPECT_EQ(store->GetInt("AppVersion", -1), -1);
        EXPECT_EQ(store->GetFloat("AppVersion", -1.0f), -1.0f);
        EXPECT_EQ(store->GetString("AppVersion"), "1.2.0");
        store->SetFloat("mixed", 2.5f);
        ASSERT_TRUE(store->Save());
    }
    const auto store = Open();
    EXPECT_EQ(store->KindOf("AppVersion"), EPreferenceKind::String);
    EXPECT_EQ(store->GetString("AppVersion"), "1.2.0");
    EXPECT_EQ(store->GetInt("mixed", 9), 9);
    EXPECT_EQ(store->GetString("mixed", "none"), "none");
    EXPECT_EQ(store->GetFloat("mixed"), 2.5f);
}

TEST_F(PreferenceStoreTest, DeletionsArePendingWritesToo) {
    {
        auto store = Open();
        store->SetInt("musicon", 1);
        store->SetInt("soundfxon", 0);
        store->SetString("GeoLoc", "{}");
        ASSERT_TRUE(store->Save());
        store->DeleteKey("soundfxon");
        // Deleting a key that does not exist is no error and must not upset the next save.
        store->DeleteKey("never there");
        EXPECT_FALSE(store->HasKey("soundfxon"));
        // The deletion is so far known only to the store that made it; the file keeps the key
        // until Save.
        EXPECT_TRUE(Open()->HasKey("soundfxon"));
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("soundfxon"));
        EXPECT_TRUE(store->HasKey("GeoLoc"));
        // Order matters within one save: the clearing has to reach the file before the write that
        // follows it, or Game.FirstStart would be wiped as well.
        store->DeleteAll();
        store->SetInt("Game.FirstStart", 1);
        EXPECT_FALSE(store->HasKey("GeoLoc"));
        ASSERT_TRUE(store->Save());
    }
    const auto store = Open();
    EXPECT_FALSE(store->HasKey("GeoLoc"));
    // This key was never touched in the second session, so only DeleteAll can have removed it.
    EXPECT_FALSE(store->HasKey("musicon"));
    EXPECT_EQ(store->GetInt("Game.FirstStart"), 1);
}

TEST_F(PreferenceStoreTest, ADamagedFileIsSetAsideAndAFreshStoreIsUsed) {
    // A real store whose pages are then overwritten, and a file that never was a database.
    {
        auto store = Open();
        // Enough rows to fill several database pages, which the size check below confirms.
        for (int i = 0; i < 300; ++i) {
            store->SetString("key" + std::to_string(i), std::string(40, 'v'));
        }
        ASSERT_TRUE(store->Save());
    }
    std::string broken = ReadFile(File());
    ASSERT_GT(broken.size(), 8192u);
    // The first 100 bytes are the SQLite header. Leaving them whole makes a file that still looks
    // like a database while its pages are broken, unlike the two plain texts below, which fail
    // from the first byte.
    for (std::size_t i = 100; i < broken.size(); i += 7) {
        broken[i] = static_cast<char>(0xA5);
    }
    const std::vector<std::string> damages = {broken, std::string(3000, 'x'),
                                              "this is not a database"};
    // Counts from 1 to match the number in the name of the file set aside: the second round must
    // find prefs.sqlite3.damaged-1 taken and use 2.
    for (std::size_t n = 1; n <= damages.size(); ++n) {
        SCOPED_TRACE("damage " + std::to_string(n));
        WriteFile(File(), damages[n - 1]);
        // A leftover journal beside the damaged file must not leak into the fresh store.
        WriteFile(_folder / "prefs.sqlite3-journal", "stale journal");
        LogCapture log;
        {
            auto store = Open();
            EXPECT_TRUE(log.Contains(ELogLevel::Warning, "set aside"));
            // The damaged content is kept byte for byte, not deleted or repaired in place.
            EXPECT_EQ(ReadFile(Damaged(static_cast<int>(n))), damages[n - 1]);
            EXPECT_FALSE(store->HasKey("key1"));
            store->SetInt("musicon", 1);
            EXPECT_TRUE(store->Save());
        }
        EXPECT_EQ(Open()->GetInt("musicon"), 1);
        // Counts over the reopen too: had the fresh store been damaged again, a second warning
        // would show up here.
        EXPECT_EQ(log.Count(ELogLevel::Warning), 1u);
    }
}

TEST_F(PreferenceStoreTest, ALinkOrFolderAtTheStoreIsSetAsideAndNeverWrittenThrough) {
    TempFolder elsewhere;
    const auto outside = elsewhere / "other.sqlite3";
    {
        PreferenceStore other(outside);
        other.SetInt("musicon", 0);
        ASSERT_TRUE(other.Save());
    }
    // Taken before anything is planted, to prove at the end that no byte went through the link.
    const std::string outsideBytes = ReadFile(outside);
    // Each entry puts something other than a regular file at the store's path. The folder is not
    // empty, so removing it like an empty one would not do.
    const std::vector<std::pair<const char*, std::function<void()>>> planted = {
        {"a link", [&] { std::filesystem::create_symlink(outside, File()); }},
        {"a folder", [&] { std::filesystem::create_directories(File() / "inside"); }},
    };
    for (std::size_t n = 1; n <= planted.size(); ++n) {
        SCOPED_TRACE(planted[n - 1].first);
        // Does nothing in the first round. In the second it clears the regular store left by the
        // first, which would stand in the way of the new folder.
        std::filesystem::remove(File());
        planted[n - 1].second();
        LogCapture log;
        {
            auto store = Open();
            // The linked store does hold this key, so finding it here would mean that the link was
            // followed.
            EXPECT_FALSE(store->HasKey("musicon"));
            store->SetInt("musicon", 1);
            EXPECT_TRUE(store->Save());
        }
        EXPECT_EQ(log.Count(ELogLevel::Warning), 1u);
        // symlink_status looks at the entry itself. A check that follows links would accept a link
        // to a regular file in the place of a real store.
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::symlink_status(Damaged(static_cast<int>(n)))));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(File())));
        EXPECT_EQ(Open()->GetInt("musicon"), 1);
        EXPECT_EQ(ReadFile(outside), outsideBytes);
    }
}

TEST_F(PreferenceStoreTest, AFileDamagedWhileOpenIsReplacedWithEverythingInMemory) {
    auto store = Open();
    store->SetInt("musicon", 1);
    store->SetString("AppVersion", "1.0");
    ASSERT_TRUE(store->Save());
    // Overwrites the file beneath the open connection, so the damage comes to light at the next
    // save, not at opening.
    WriteFile(File(), std::string(4096, 'x'));
    store->SetInt("soundfxon", 0);
    LogCapture log;
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(log.Contains(ELogLevel::Warning, "set aside"));
    EXPECT_TRUE(std::filesystem::exists(Damaged(1)));
    // Only soundfxon was pending at the time of the damage. The two keys saved earlier went with
    // the old file, so the replacement has to be filled from all of memory and not from the
    // pending writes alone.
    const auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("musicon"), 1);
    EXPECT_EQ(reopened->GetString("AppVersion"), "1.0");
    EXPECT_EQ(reopened->GetInt("soundfxon", 5), 0);
}

// A refused write is made with a folder where SQLite must create its journal: that blocks the
// commit for every user, root included, where a read-only folder (chmod) would not stop root.
TEST_F(PreferenceStoreTest, AFailedSaveIsLoggedOnceAndRetriedByTheNextSave) {
    auto store = Open();
    store->SetInt("musicon", 1);
    ASSERT_TRUE(store->Save());
    const auto blocker = _folder / "prefs.sqlite3-journal";
    std::filesystem::create_directory(blocker);

    LogCapture log;
    store->SetInt("musicon", 0);
    store->SetString("AppVersion", "2.0");
    EXPECT_FALSE(store->Save());
    // Still reports failure, but the repeated trouble adds no second error to the log.
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(log.Count(ELogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(ELogLevel::Error, "Could not save the preferences"));
    // A refused save loses nothing: the writes stay pending and reads go on returning the new
    // values.
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("musicon", 5), 0);

    std::filesystem::remove(blocker);
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingChanges());
    // The save that succeeds logs no error of its own.
    EXPECT_EQ(log.Count(ELogLevel::Error), 1u);
    const auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("musicon", 5), 0);
    EXPECT_EQ(reopened->GetString("AppVersion"), "2.0");
}

TEST_F(PreferenceStoreTest, AStoreThatCannotBeOpenedKeepsTheGameGoingInMemory) {
    {
        auto store = Open();
        store->SetInt("musicon", 1);
        store->SetInt("soundfxon", 1);
        ASSERT_TRUE(store->Save());
    }
    // The store's folder is missing now: nothing can be opened there.
    const auto moved = _folder / "moved";
    std::filesystem::create_directory(moved);
    std::filesystem::rename(File(), moved / "prefs.sqlite3");
    // Makes sure that the folder is absent. SQLite creates a missing file but not a missing
    // folder, so opening a path below it fails.
    std::filesystem::remove_all(_folder.Path() / "gone");
    const auto unreachable = _folder / "gone" / "prefs.sqlite3";

    LogCapture log;
    // The constructor reports the failure in the log only, and the object stays usable from
    // memory.
    PreferenceStore store(unreachable);
    EXPECT_TRUE(log.Contains(ELogLevel::Error, "Could not open the preference store"));
    store.SetInt("soundfxon", 0);
    EXPECT_EQ(store.GetInt("soundfxon", 5), 0);
    EXPECT_FALSE(store.Save());

    // When the file can be opened again, what it held comes back under the newer writes.
    std::filesystem::rename(moved, _folder / "gone");
    // This save first opens the file that has now appeared and merges it: musicon 1 is taken over
    // from it, while soundfxon, 1 in the file, yields to the 0 written in the meantime.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("musicon"), 1);
    EXPECT_EQ(store.GetInt("soundfxon", 5), 0);
    EXPECT_EQ(PreferenceStore(unreachable).GetInt("soundfxon", 5), 0);
}

// ---- Saving on the frame clock ----------------------------------------------------------------

/// What a second connection reads from the file: the key's integer, or nothing.
std::optional<std::int32_t> OnDisk(const std::filesystem::path& file, const std::string& key) {
    PreferenceStore reader(file);
    // Asked first because GetInt alone would return its default and hide a missing key.
    if (!reader.HasKey(key)) {
        return std::nullopt;
    }
    return reader.GetInt(key);
}

// The setters get no time, so the wait starts at the first SaveIfDue that sees a pending change
// and ends one second later on the clock passed in.
TEST_F(PreferenceStoreTest, SaveIfDueWritesAChangeOnceItHasWaitedTheDelay) {
    struct Case {
        const char* name;
        std::vector<double> calls;  // the clock of each SaveIfDue after the change
        bool saved;
    };
    // With calls at 5.0, 1.0 and 1.5 the clock falls behind the start of the wait, so the wait
    // restarts at 1.0 and only 0.5 has passed. A last call at 2.0 instead completes the second and
    // saves.
    const std::vector<Case> cases = {
        {"no call", {}, false},
        {"first sight only", {5.0}, false},
        {"just short of the delay", {5.0, 5.99}, false},
        {"at the delay", {5.0, 6.0}, true},
        {"frame by frame", {0.0, 0.25, 0.5, 0.75, 1.0}, true},
        {"clock went back: the wait starts again", {5.0, 1.0, 1.5}, false},
        {"clock went back, then waited", {5.0, 1.0, 2.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path; without this a value saved by one case would be found on disk
        // by the next.
        std::filesystem::remove(File());
        auto store = Open();
        store->SetInt("musicon", 1);
        for (double now : c.calls) {
            store->SaveIfDue(now);
        }
        // No background jobs are set here, so a due save is done by the time SaveIfDue returns and
        // the file can be read at once.
        EXPECT_EQ(store->HasPendingChanges(), !c.saved);
        EXPECT_EQ(OnDisk(File(), "musicon"),
                  c.saved ? std::optional<std::int32_t>(1) : std::nullopt);
    }
}

TEST_F(PreferenceStoreTest, SaveIfDueCountsTheDelayFromTheFirstUnsavedChange) {
    auto store = Open();
    store->SaveIfDue(0.0);  // nothing pending: no wait starts
    store->SetInt("a", 1);
    // The wait for "a" starts here, at 10.0. The call at 10.5 sees "b" as well but keeps that
    // start, so both go to disk at 11.0.
    store->SaveIfDue(10.0);
    store->SetInt("b", 2);  // a later change does not push the save back
    store->SaveIfDue(10.5);
    EXPECT_FALSE(OnDisk(File(), "a").has_value());
    store->SaveIfDue(11.0);
    EXPECT_EQ(OnDisk(File(), "a"), 1);
    EXPECT_EQ(OnDisk(File(), "b"), 2);
    // The next change waits a full delay of its own.
    store->SetInt("a", 3);
    // Starts the new wait at 11.5: 12.4 is 0.9 later and too early, 12.5 is the full second.
    store->SaveIfDue(11.5);
    store->SaveIfDue(12.4);
    EXPECT_EQ(OnDisk(File(), "a"), 1);
    store->SaveIfDue(12.5);
    EXPECT_EQ(OnDisk(File(), "a"), 3);
}

// ---- Saving in the background ---------------------------------------------------------------

TEST_F(PreferenceStoreTest, ABackgroundSaveCommitsTheWritesAsTheyWereWhenHandedOver) {
    BackgroundJobs jobs;
    auto store = Open();
    store->SetBackgroundJobs(&jobs);
    store->SetInt("a", 1);
    store->SetInt("gone", 9);
    // Puts both keys in the file first, so that the background save below has an overwrite and a
    // deletion to carry.
    ASSERT_TRUE(store->Save());
    store->DeleteKey("gone");
    store->SetInt("a", 2);
    store->SaveInBackground();
    // Holds even if the job has already finished: the save counts as in flight until WaitForSave
    // or a poll takes its result in.
    EXPECT_TRUE(store->SaveInFlight());
    // The writes handed over no longer count as pending; they become pending again only if the
    // save is refused.
    EXPECT_FALSE(store->HasPendingChanges());
    // Changed while the copy is being written: waits for the next save.
    store->SetInt("a", 3);
    store->SaveInBackground();  // one save at a time: this one starts nothing
    store->WaitForSave();
    EXPECT_FALSE(store->SaveInFlight());
    EXPECT_TRUE(store->HasPendingChanges());
    // 2, not 3: the job writes its own copy, which the later change in memory does not reach.
    EXPECT_EQ(OnDisk(File(), "a"), 2);
    EXPECT_EQ(OnDisk(File(), "gone"), std::nullopt);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(OnDisk(File(), "a"), 3);
}

TEST_F(PreferenceStoreTest, TheJobsPollTakesAFinishedBackgroundSaveIn) {
    BackgroundJobs jobs;
    auto store = Open();
    store->SetBackgroundJobs(&jobs);
    store->SetInt("a", 1);
    store->SaveInBackground();
    // The flag drops only when Poll takes the result in on this thread, so waiting without polling
    // would never end.
    while (store->SaveInFlight()) {
        jobs.Poll();
    }
    EXPECT_EQ(jobs.PendingCount(), 0u);
    EXPECT_EQ(OnDisk(File(), "a"), 1);
}

TEST_F(PreferenceStoreTest, ARefusedBackgroundSaveHandsItsWritesBackAndIsLoggedOnce) {
    BackgroundJobs jobs;
    auto store = Open();
    store->SetBackgroundJobs(&jobs);
    store->SetInt("musicon", 1);
    ASSERT_TRUE(store->Save());
    const auto blocker = _folder / "prefs.sqlite3-journal";
    std::filesystem::create_directory(blocker);

    LogCapture log;
    store->SetInt("musicon", 0);
    // The clearing comes between two writes. If the save is refused, it must be handed back in the
    // same place: after musicon, which it removes, and before soundfxon, which has to survive.
    store->DeleteAll();
    store->SetInt("soundfxon", 0);
    // The second attempt shows that writes handed back once can be handed over and refused again,
    // without another error in the log.
    for (int attempt = 0; attempt < 2; ++attempt) {
        store->SaveInBackground();
        store->WaitForSave();
        EXPECT_TRUE(store->HasPendingChanges());
    }
    EXPECT_EQ(log.Count(ELogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(ELogLevel::Error, "Could not save the preferences"));

    std::filesystem::remove(blocker);
    store->SaveInBackground();
    store->WaitForSave();
    EXPECT_FALSE(store->HasPendingChanges());
    // The recovery is logged as well, at the info level.
    EXPECT_TRUE(log.Contains(ELogLevel::Info, "saved to"));
    // The clearing went with the handed-back writes: the old key is gone from the file too.
    EXPECT_EQ(OnDisk(File(), "musicon"), std::nullopt);
    EXPECT_EQ(OnDisk(File(), "soundfxon"), 0);
}

TEST_F(PreferenceStoreTest, SaveAndTheDestructorWaitForTheSaveInFlight) {
    BackgroundJobs jobs;
    {
        auto store = Open();
        store->SetBackgroundJobs(&jobs);
        store->SetInt("a", 1);
        store->SaveInBackground();
        store->SetInt("b", 2);
        // Has two things to do: wait for the job that carries "a", then write "b", which was set
        // too late to go with it.
        EXPECT_TRUE(store->Save());
        EXPECT_FALSE(store->SaveInFlight());
        EXPECT_EQ(OnDisk(File(), "a"), 1);
        EXPECT_EQ(OnDisk(File(), "b"), 2);
        store->SetInt("c", 3);
        // The store is destroyed right after this hand-over, with no wait or poll in between, so
        // only its destructor can make sure that "c" is on disk below.
        store->SaveInBackground();
    }
    EXPECT_EQ(OnDisk(File(), "c"), 3);
    jobs.Poll();  // the continuation of a store that is gone touches nothing
}

TEST_F(PreferenceStoreTest, SaveIfDueRunsItsSaveOnTheBackgroundJobs) {
    BackgroundJobs jobs;
    auto store = Open();
    store->SetBackgroundJobs(&jobs);
    store->SetInt("a", 1);
    // The first call only starts the wait; the second, one second later, hands the save over.
    store->SaveIfDue(0.0);
    store->SaveIfDue(1.0);
    EXPECT_TRUE(store->SaveInFlight());
    EXPECT_EQ(jobs.PendingCount(), 1u);
    store->WaitForSave();
    EXPECT_EQ(OnDisk(File(), "a"), 1);
}

TEST_F(PreferenceStoreTest, AForkedCopyOfTheProcessNeverWritesThroughTheConnection) {
    BackgroundJobs jobs;
    auto store = Open();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Save());
    // Left unsaved on purpose: after the fork both processes hold this pending write, and only the
    // parent may bring it to disk.
    store->SetInt("a", 2);
    // An SQLite connection must not be used on both sides of a fork, so the store has to notice
    // that it runs in another process than the one that opened it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child makes no test assertions and reports through its exit code alone. It leaves by
    // _exit, which runs no destructors or exit handlers, so the parent's temporary folder and
    // connection are not touched on the way out.
    if (child == 0) {
        // 0: refused as it should be; 1: it wrote; 2: it claimed to have saved.
        store->SetInt("b", 3);
        int code = store->Save() ? 2 : 0;
        // A fork carries over only the calling thread, so a job started here could not count on a
        // worker to run it. The store has to refuse before handing anything over, which leaves
        // nothing in flight and the writes still pending.
        store->SetBackgroundJobs(&jobs);
        store->SaveInBackground();
        if (store->SaveInFlight() || !store->HasPendingChanges()) {
            code = 1;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended normally and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Still the value saved before the fork: neither the inherited 2 nor the child's own "b" got
    // through.
    EXPECT_EQ(OnDisk(File(), "a"), 1);
    EXPECT_EQ(OnDisk(File(), "b"), std::nullopt);
    // The parent still saves as before.
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(OnDisk(File(), "a"), 2);
}

}  // namespace
}  // namespace engine
