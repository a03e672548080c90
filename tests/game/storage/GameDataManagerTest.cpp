/*
 * Checks which service calls GameDataManager makes, and in what order, using two fakes that append
 * to one shared list. Since both write to the same list, a test can compare the order across
 * services and not just within one.
 */
#include "game/storage/GameDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/world/GameState.h"
#include "game/world/GameStateService.h"

namespace game {
namespace {

using Calls = std::vector<std::string>;

class FakeGameState : public IGameStateService<GameState> {
public:
    explicit FakeGameState(Calls& calls) : _calls(calls) {}
    void Initialize() override {}
    GameState& GetData() override { return State; }
    void Save() override {
        // Logs the entry count at the moment of saving, so a test can tell whether the state was
        // emptied before or after the save.
        _calls.push_back("state.Save(" + std::to_string(State.SaveState.size()) + ")");
    }
    void Remove() override {
        State = GameState{};
        _calls.push_back("state.Remove");
    }
    void SetAside(std::string_view) override {
        State = GameState{};
        _calls.push_back("state.SetAside");
    }
    GameState State;

private:
    Calls& _calls;
};

class FakePlayerData : public ICommonPlayerDataService<CommonPlayerData> {
public:
    explicit FakePlayerData(Calls& calls) : _calls(calls) {}
    CommonPlayerData& GetData() override { return _data; }
    void Save(const CommonPlayerData&) override { _calls.push_back("player.Save"); }
    void Remove() override { _calls.push_back("player.Remove"); }

private:
    Calls& _calls;
    CommonPlayerData _data;
};

class GameDataManagerTest : public ::testing::Test {
protected:
    // Declared before the fakes, which keep references to it, as the manager is built from the
    // fakes in turn; members are initialised in this order.
    Calls calls;
    FakeGameState state{calls};
    FakePlayerData player{calls};
    GameDataManager manager{state, player};
};

TEST_F(GameDataManagerTest, ANewGameIsOneWithoutSavedEntries) {
    EXPECT_TRUE(manager.NewGame());
    state.State.SaveState.emplace_back();
    EXPECT_FALSE(manager.NewGame());
}

TEST_F(GameDataManagerTest, RemovalsRunInTheirOrder) {
    manager.RemoveAllData();
    EXPECT_EQ(calls, (Calls{"state.Remove", "player.Remove"}));
    calls.clear();
    manager.RemoveNonCollectableData();
    // The reverse of the order RemoveAllData uses.
    EXPECT_EQ(calls, (Calls{"player.Remove", "state.Remove"}));
    calls.clear();
    manager.RemoveCollectableData();
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameDataManagerTest, RemovingTheLiveStateEmptiesItsEntriesAndSaves) {
    state.State.SaveState.resize(3);
    manager.RemoveLiveGameState();
    // Starting from three entries, saving before emptying would have logged "state.Save(3)".
    EXPECT_EQ(calls, (Calls{"state.Save(0)"}));
    EXPECT_TRUE(manager.NewGame());
}

}  // namespace
}  // namespace game
