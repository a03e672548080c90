// The stored records as the game reads them at start-up: the same bytes are put in the data
// folder as "gameState" (the threaded store, RecordSerializer form) and as "commonPlayerData" and
// "playerSettings" (the plain form). Each store either reads a record or reads none, and a record
// it reads saves to a file that reads back as the same record.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/RealFileSystem.h"
#include "fuzz/FuzzSupport.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/ISeparateThreadExecutor.h"
#include "game/storage/LocalStorageDao.h"
#include "game/storage/PlayerSettings.h"
#include "game/storage/RecordSerializer.h"
#include "game/storage/ThreadedLocalStorageDao.h"
#include "game/world/GameState.h"

namespace {

// Loading never starts a job; a save would, and this target does not save through the store.
template <typename T = void>
class NoJobs final : public game::ISeparateThreadExecutor<T> {
protected:
    void Run(std::function<T()>, std::function<void(T)>, game::ExecutorErrorAction) override {
        fuzz::Check(false, "loading a record started a background job");
    }
};

template <>
class NoJobs<void> final : public game::ISeparateThreadExecutor<void> {
protected:
    void Run(std::function<void()>, std::function<void()>, game::ExecutorErrorAction) override {
        fuzz::Check(false, "loading a record started a background job");
    }
};

struct Stores {
    engine::DataFolder Folder{fuzz::ScratchFolder("records"), engine::RealFileSystem::Shared()};
    NoJobs<std::string> Strings;
    NoJobs<game::DataPoolPtr> Pools;
    NoJobs<> Files;
    game::ThreadedLocalStorageDao<game::GameState> GameState{Strings, Pools, Files, Folder,
                                                             "gameState"};
    game::LocalStorageDao<game::CommonPlayerData> CommonPlayerData{Folder, "commonPlayerData"};
    game::LocalStorageDao<game::PlayerSettings> PlayerSettings{Folder, "playerSettings"};
};

Stores& TheStores() {
    static Stores* stores = new Stores();  // lives to the end of the process
    return *stores;
}

// A plain record that was read must save to text that reads back as the same record.
template <typename T>
void CheckPlainRecord(game::LocalStorageDao<T>& store, std::string_view bytes) {
    fuzz::WriteFile(store.FilePath(), bytes);
    const std::optional<T> record = store.Load();
    if (!record) {
        return;
    }
    std::optional<T> again;
    try {
        again = engine::JsonUtility::FromJson<T>(engine::JsonUtility::ToJson(*record));
    } catch (const engine::JsonError&) {
        fuzz::Check(false, "a record that was read saves as text that does not read back");
    }
    fuzz::Check(again == record, "a record that was read reads back changed after a save");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Stores& stores = TheStores();
    const std::string_view bytes = fuzz::AsText(data, size);

    fuzz::WriteFile(stores.GameState.FilePath(), bytes);
    if (const std::optional<game::GameState> state = stores.GameState.Load()) {
        // Compared as saved text: a NaN read from "nan|0|0" is unequal to itself.
        const engine::JsonSerializer& serializer = game::RecordSerializer::Shared();
        const std::string saved = serializer.Serialize(*state);
        std::optional<game::GameState> again;
        try {
            again = serializer.Deserialize<game::GameState>(saved);
        } catch (const engine::JsonError&) {
            fuzz::Check(false, "a game state that was read saves as text that does not read back");
        }
        fuzz::Check(serializer.Serialize(*again) == saved,
                    "a game state that was read reads back changed after a save");
    }

    CheckPlainRecord(stores.CommonPlayerData, bytes);
    CheckPlainRecord(stores.PlayerSettings, bytes);
    return 0;
}
