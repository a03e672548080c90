// The level snapshot in its stored form, through the threaded record store.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/storage/BackgroundJobs.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/RealFileSystem.h"
#include "game/storage/DefaultSeparateThreadExecutor.h"
#include "game/storage/RecordSerializer.h"
#include "game/storage/ThreadedLocalStorageDao.h"
#include "game/world/GameState.h"

namespace game {
namespace {

// Builds a one-entry snapshot that both tests share: one pins the exact text the serializer
// produces, the other sends the snapshot through the threaded store to a real folder and back. The
// store finishes its work through background jobs, so the test has to poll them itself before it
// may load. Prefab is left unset here to show that an absent value leaves no key in the text.
GameState OneEntry() {
    SaveState entry;
    entry.Timer = Timer(1, 5, 0);
    entry.Rotation = engine::Quaternion(0.0f, 0.70710678f, 0.0f, 0.70710678f);
    entry.Uid = Uid(12);
    entry.Position = engine::Vector3(1.5f, 0.0f, -2.0f);
    return GameState{{entry}};
}

TEST(GameStateFileTest, TheSnapshotIsWrittenInItsStoredForm) {
    // Numbers are written in short form, so 0.70710678 becomes 0.7071068 and -2.0 becomes -2. The
    // timer's third part does not appear in the text.
    EXPECT_EQ(RecordSerializer::Shared().Serialize(OneEntry()),
              R"({"SaveState":[{"Timer":{"Minutes":1,"Seconds":5},"Rotation":"0|0.7071068|0|0.7071068","Uid":{"_value":12},"Position":"1.5|0|-2"}]})");
    EXPECT_EQ(RecordSerializer::Shared().Serialize(GameState{}), R"({"SaveState":[]})");
    SaveState camera;
    camera.Prefab = "MainCamera";
    // A false flag leaves no trace in the text, so Prefab is the single key expected below.
    camera.IsCamera = false;
    EXPECT_EQ(RecordSerializer::Shared().Serialize(GameState{{camera}}),
              R"({"SaveState":[{"Prefab":"MainCamera"}]})");
}

TEST(GameStateFileTest, TheThreadedStoreSavesAndLoadsTheSnapshot) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("snipfall-gamestate-" + std::to_string(::getpid()));
    // A file left by an earlier process with the same id would satisfy the exists check below
    // before this save had written anything.
    std::filesystem::remove_all(dir);
    {
        engine::DataFolder folder(dir, engine::RealFileSystem::Shared());
        // Declared before the executors that refer to it, so it is destroyed after them. The
        // enclosing block ends all of these objects before the folder is deleted.
        engine::BackgroundJobs jobs;
        DefaultSeparateThreadExecutor<std::string> text(jobs);
        DefaultSeparateThreadExecutor<DataPoolPtr> bytes(jobs);
        DefaultSeparateThreadExecutor<> plain(jobs);
        ThreadedLocalStorageDao<GameState> dao(text, bytes, plain, folder, "gameState");
        dao.Save(OneEntry());
        // Waits for both the store's own flag and the file on disk. The cap of 2000 passes with 1
        // ms sleeps turns a stuck save into a failed check after some seconds instead of a hang.
        for (int frame = 0; frame < 2000 && (dao.SaveInProgress() || !std::filesystem::exists(dir / "gameState")); ++frame) {
            jobs.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Gives completions that are still queued a chance to run on this thread before the load.
        for (int frame = 0; frame < 50; ++frame) {
            jobs.Poll();
        }
        const std::optional<GameState> loaded = dao.Load();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->SaveState.size(), 1u);
        EXPECT_EQ(loaded->SaveState[0].Uid, Uid(12));
        EXPECT_EQ(loaded->SaveState[0].Timer->Seconds, 5);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
