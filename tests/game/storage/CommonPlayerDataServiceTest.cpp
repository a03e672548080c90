/*
 * Follows the player's progress record from memory to disk and through the container that wires it
 * up. The service loads the record from its store on demand, hands callers a reference to one
 * shared object and writes it back on Save, while a missing or unreadable file yields a default
 * record. One fixture builds service and store by hand over a file system that can be told to
 * fail; the other binds them through the installer and looks at what the container resolves. The
 * remaining tests cover the memory-only store and the clamping of coin sums.
 */
#include "game/storage/CommonPlayerDataService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FaultyFileSystem.h"
#include "engine/storage/RealFileSystem.h"
#include "game/storage/CommonPlayerDataInstaller.h"
#include "game/storage/DaoEmpty.h"
#include "game/storage/LocalStorageDao.h"
#include "game/util/ResourceSubstitute.h"
#include "kit/di/Container.h"
#include "tests/game/storage/StorageFixtures.h"

namespace game {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

class CommonPlayerDataServiceTest : public ::testing::Test {
protected:
    // Each member is built from the ones above it: folder path, file system, data folder, store,
    // service. Reordering them would pass references to objects not yet constructed.
    TempFolder temp;
    // Forwards to the real file system, so files really reach the disk until a test asks for a
    // failure with FailNth.
    engine::FaultyFileSystem fs{engine::RealFileSystem::Shared()};
    engine::DataFolder folder{temp.Path(), fs};
    LocalStorageDao<CommonPlayerData> dao{folder, "commonPlayerData"};
    CommonPlayerDataService service{dao};

    std::filesystem::path File() const { return temp / "commonPlayerData"; }
};

TEST_F(CommonPlayerDataServiceTest, ANewPlayerStartsAtTheFirstLevelAndNothingIsWritten) {
    const CommonPlayerData& data = service.GetData();
    EXPECT_EQ(data.Level, EScene::Level_1);
    EXPECT_EQ(data.coins, 0);
    // Reading must not create the file; only Save does.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(CommonPlayerDataServiceTest, EveryCallerSharesOneRecordThatSaveWrites) {
    CommonPlayerData& first = service.GetData();
    CommonPlayerData& second = service.GetData();
    EXPECT_EQ(&first, &second);
    first.coins += 40;
    first.Level = EScene::Level_2;
    EXPECT_EQ(second.coins, 40);
    service.Save(first);
    // The scene is stored as its enum number. Level_1 is 3, so Level_2 appears as 4.
    EXPECT_EQ(ReadFile(File()), R"({"Level":4,"coins":40})");

    // A second service on the same store has no record in memory yet, so what it returns must come
    // from the file.
    CommonPlayerDataService nextRun(dao);
    EXPECT_EQ(nextRun.GetData(), (CommonPlayerData{EScene::Level_2, 40}));
}

TEST_F(CommonPlayerDataServiceTest, SavingAnotherObjectUpdatesTheSharedRecord) {
    CommonPlayerData& shared = service.GetData();
    // Save copies the values of a foreign object into the shared record rather than replacing that
    // record, so references handed out earlier stay valid and see the new level and coins.
    service.Save(CommonPlayerData{EScene::Level_5, 3});
    EXPECT_EQ(shared, (CommonPlayerData{EScene::Level_5, 3}));
    EXPECT_EQ(&service.GetData(), &shared);
}

TEST_F(CommonPlayerDataServiceTest, RemoveForgetsTheRecordAndDeletesTheFile) {
    CommonPlayerData& old = service.GetData();
    old.coins = 9;
    service.Save(old);
    service.Remove();
    EXPECT_FALSE(std::filesystem::exists(File()));
    // After Remove the service makes a new object with default values instead of resetting the old
    // one, which is why old still shows 9 below.
    const CommonPlayerData& fresh = service.GetData();
    EXPECT_EQ(fresh, CommonPlayerData{});
    EXPECT_EQ(old.coins, 9);  // a record held from before stays usable
}

TEST_F(CommonPlayerDataServiceTest, AnUnreadableFileGivesANewRecordAndIsOverwritten) {
    WriteFile(File(), "{\"Level\":");
    EXPECT_EQ(service.GetData(), CommonPlayerData{});
    // Passes the service its own shared record, so Save has to cope with its argument and its
    // target being the same object.
    service.Save(service.GetData());
    EXPECT_EQ(ReadFile(File()), R"({"Level":3,"coins":0})");
}

TEST_F(CommonPlayerDataServiceTest, AFailedWriteIsLoggedAndTheRunGoesOnWithTheRecord) {
    engine::LogCapture log;
    CommonPlayerData& data = service.GetData();
    data.coins = 12;
    // Makes the first write operation from here on fail, which is the one that Save needs.
    fs.FailNth(1, engine::EFileOp::Write);
    service.Save(data);
    // The failure ends in a log entry instead of an exception: the coins stay in memory and no
    // partial file is left under the record's name.
    EXPECT_EQ(log.Count(engine::ELogLevel::Error), 1u);
    EXPECT_EQ(service.GetData().coins, 12);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

/// A stand-in service type for the substitution store.
class FakePlayerDataService : public ICommonPlayerDataService<CommonPlayerData> {
public:
    using Inject = kit::di::Deps<>;
    using Interfaces = kit::di::Interfaces<ICommonPlayerDataService<CommonPlayerData>>;
    CommonPlayerData& GetData() override { return _data; }
    // Saving and removing do nothing, since the test asks only which type the container resolved.
    void Save(const CommonPlayerData&) override {}
    void Remove() override {}

private:
    CommonPlayerData _data;
};

class CommonPlayerDataInstallerTest : public ::testing::Test {
protected:
    TempFolder temp;
    engine::DataFolder folder{temp.Path(), engine::RealFileSystem::Shared()};
    kit::di::Container container;

    // The file store is built on a DataFolder, so one is bound before the installer runs; it
    // points at the scratch folder to keep the test away from real player data.
    void SetUp() override { container.Bind<engine::DataFolder>().FromInstance(folder); }
    // Substitutes live in static state that outlasts a test, so one left behind would also replace
    // the service in later tests.
    void TearDown() override { ResourceSubstitute::Clear(); }
};

TEST_F(CommonPlayerDataInstallerTest, BindsAFileStorePerConsumerAndOneService) {
    CommonPlayerDataInstaller::InstallServices(container);
    container.Start();
    auto& service = container.Resolve<ICommonPlayerDataService<CommonPlayerData>>();
    EXPECT_EQ(&service, &container.Resolve<ICommonPlayerDataService<CommonPlayerData>>());
    EXPECT_EQ(typeid(service), typeid(CommonPlayerDataService));

    auto& first = container.Resolve<IDao<CommonPlayerData>>();
    auto& second = container.Resolve<IDao<CommonPlayerData>>();
    // Unlike the service, each resolve of the store gives a new object, so two consumers never
    // share one.
    EXPECT_NE(&first, &second);
    auto* file = dynamic_cast<LocalStorageDao<CommonPlayerData>*>(&first);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->FilePath(), temp / "commonPlayerData");

    service.Save(CommonPlayerData{EScene::Level_4, 2});
    // The record was written through the service's own store, yet this one finds it: the stores
    // meet in the file, not in memory.
    EXPECT_EQ(second.Load(), (CommonPlayerData{EScene::Level_4, 2}));
}

TEST_F(CommonPlayerDataInstallerTest, ASubstituteServiceTypeReplacesTheService) {
    // Registered before InstallServices so that the substitute is known by the time the bindings
    // are made.
    ResourceSubstitute::AddSubstitute<ICommonPlayerDataService<CommonPlayerData>,
                                      FakePlayerDataService>();
    CommonPlayerDataInstaller::InstallServices(container);
    container.Start();
    auto& service = container.Resolve<ICommonPlayerDataService<CommonPlayerData>>();
    EXPECT_EQ(typeid(service), typeid(FakePlayerDataService));
}

TEST(DaoEmptyTest, KeepsTheLastRecordInMemoryOnly) {
    DaoEmpty<CommonPlayerData> dao("commonPlayerData");
    EXPECT_EQ(dao.Load(), std::nullopt);
    dao.Save(CommonPlayerData{EScene::Level_2, 1});
    dao.Save(CommonPlayerData{EScene::Level_3, 2});
    // Saves do not pile up: the second record replaces the first.
    EXPECT_EQ(dao.Load(), (CommonPlayerData{EScene::Level_3, 2}));
    dao.Remove();
    EXPECT_EQ(dao.Load(), std::nullopt);
    // The name is kept and reported although no file is ever written under it.
    EXPECT_EQ(dao.Filename(), "commonPlayerData");
}

// One sum to check: the balance before, the amount added and the balance expected after clamping
// to the 32-bit range.
struct CoinCase {
    std::int32_t Before;
    std::int32_t Reward;
    std::int32_t After;
};

class CoinBalanceTest : public ::testing::TestWithParam<CoinCase> {};

// A stored balance can be any 32-bit number; a reward never wraps it round.
TEST_P(CoinBalanceTest, ARewardSaturatesAtTheEndsOfTheStoredRange) {
    CommonPlayerData data;
    data.coins = GetParam().Before;
    data.AddCoins(GetParam().Reward);
    EXPECT_EQ(data.coins, GetParam().After);
}

constexpr std::int32_t MostCoins = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t FewestCoins = std::numeric_limits<std::int32_t>::min();

// MostCoins - 100 plus 500 would pass the upper end by 400 and stops there, while MostCoins - 500
// plus 500 lands on it exactly. The last row checks the lower end, where adding -1 must leave the
// balance unchanged, and -100 plus 500 shows that a negative balance is added to normally.
INSTANTIATE_TEST_SUITE_P(Balances, CoinBalanceTest,
                         ::testing::Values(CoinCase{0, 500, 500}, CoinCase{1000, 0, 1000},
                                           CoinCase{MostCoins, 500, MostCoins},
                                           CoinCase{MostCoins - 100, 500, MostCoins},
                                           CoinCase{MostCoins - 500, 500, MostCoins},
                                           CoinCase{MostCoins, MostCoins, MostCoins},
                                           CoinCase{-100, 500, 400},
                                           CoinCase{FewestCoins, -1, FewestCoins}));

}  // namespace
}  // namespace game
