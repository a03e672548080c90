/*
 * Checks the local analytics event log and the two clients that write to it, using real files in a
 * scratch folder. The fixture gives both clients one log, and its clock steps by a fixed amount
 * per reading, so whole lines can be compared exactly. A client has to be started before it
 * accepts an event. Disk trouble is produced by handing the log a write call that runs out of room
 * or takes few bytes at a time, after which the file is compared with its earlier content. Two
 * small tests cover the social client and the status names.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "ServicesTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/RealFileSystem.h"
#include "game/services/AnalyticsEventLog.h"
#include "game/services/AnalyticsService.h"
#include "game/services/GameAnalyticsClient.h"
#include "game/services/ProductAnalyticsClient.h"
#include "game/services/SocialClient.h"

namespace game {
namespace {

using namespace std::chrono_literals;

// 2026-01-01T00:00:00Z, then a quarter second later at every reading.
AnalyticsEventLog::Clock SteppingClock() {
    // The time is held through a shared pointer because the clock may be copied as a
    // std::function; copies then go on from one another's readings and do not each start over.
    auto next = std::make_shared<std::chrono::system_clock::time_point>(
        std::chrono::system_clock::time_point(std::chrono::seconds(1767225600)));
    // Hands out the time before stepping it, so the first reading ends in .000 and the second in
    // .250.
    return [next] {
        const auto now = *next;
        *next += 250ms;
        return now;
    };
}

// A file that does not exist reads as an empty string. The disk-full cases depend on this when
// there was no log before the event.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AnalyticsTest : public ::testing::Test {
protected:
    // Declaration order matters: the folder needs the scratch path and the file system, the log
    // needs the folder, the clients need the log and the service needs the clients.
    test::ScratchFolder _scratch{"snipfall-analytics"};
    engine::RealFileSystem _fs;
    engine::DataFolder _folder{_scratch.Path() / "data", _fs};
    AnalyticsEventLog _log{_folder, SteppingClock()};
    ProductAnalyticsClient _product{_log, nullptr};
    GameAnalyticsClient _game{_log};
    AnalyticsService _service{_product, _game};
};

// One request goes to the product client first and then to the game client, and each line takes
// one clock reading. Two requests therefore give .000, .250, .500 and .750; swapping the clients
// or reading the clock twice per line would change the expected text.
TEST_F(AnalyticsTest, EveryEventIsOneJsonLineForEachClient) {
    _product.Init("key");
    _game.Initialize();
    _service.SendRequest("level_start");
    _service.SendRequest("level_failed");
    EXPECT_EQ(
        ReadAll(_folder.Path() / "analytics-events.jsonl"),
        R"({"time":"2026-01-01T00:00:00.000Z","client":"product","name":"level_start","status":null})"
        "\n"
        R"({"time":"2026-01-01T00:00:00.250Z","client":"game","name":"level_start","status":"Complete"})"
        "\n"
        R"({"time":"2026-01-01T00:00:00.500Z","client":"product","name":"level_failed","status":null})"
        "\n"
        R"({"time":"2026-01-01T00:00:00.750Z","client":"game","name":"level_failed","status":"Complete"})"
        "\n");
}

TEST_F(AnalyticsTest, EventsBeforeTheClientsStartAreRefused) {
    EXPECT_THROW(_product.LogEvent("game_launched"), std::logic_error);
    EXPECT_THROW(_game.NewProgressionEvent(EProgressionStatus::Complete, "game_launched"),
                 std::logic_error);
    // The refusal has to come before the log is touched, so not even an empty file may appear.
    EXPECT_FALSE(std::filesystem::exists(_log.File()));
}

TEST_F(AnalyticsTest, VerboseLoggingNamesEventsButNeverTheKey) {
    // The capture starts before Init, since the call that receives the key is also the one that
    // could print it.
    engine::LogCapture log;
    _product.Init("secret-key-123");
    _product.LogEvent("quiet");
    _product.SetLogging(true);
    _product.LogEvent("loud");
    EXPECT_FALSE(log.Contains(engine::ELogLevel::Info, "quiet"));
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "[ProductAnalytics] Event: loud"));
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.Text.find("secret-key-123"), std::string::npos) << entry.Text;
    }
    EXPECT_EQ(ReadAll(_log.File()).find("secret-key-123"), std::string::npos);
}

TEST_F(AnalyticsTest, StartingWithoutAKeyWarnsAndKeepsEventsLocal) {
    engine::LogCapture log;
    _product.Init("");
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "without an API key"));
    _product.LogEvent("still_recorded");
    EXPECT_NE(ReadAll(_log.File()).find("still_recorded"), std::string::npos);
}

TEST_F(AnalyticsTest, ALineCutShortByACrashIsClosedBeforeTheNextOne) {
    // An output stream creates a file but not its folder, so the folder has to exist before the
    // fragment is written.
    _folder.EnsureCreated();
    std::ofstream(_log.File(), std::ios::binary) << R"({"time":"2026-01-01T00:0)";
    _game.Initialize();
    _game.NewProgressionEvent(EProgressionStatus::Fail, "x");
    // The fragment stays where it is and gets a newline, which confines the damage to one line and
    // lets the new event be parsed on its own.
    EXPECT_EQ(ReadAll(_log.File()),
              R"({"time":"2026-01-01T00:0)"
              "\n"
              R"({"time":"2026-01-01T00:00:00.000Z","client":"game","name":"x","status":"Fail"})"
              "\n");
}

// A disk with room for a given number of bytes, taking at most chunk bytes per write call.
class FillingDisk {
public:
    std::size_t Room = std::numeric_limits<std::size_t>::max();
    std::size_t Chunk = std::numeric_limits<std::size_t>::max();

    // The returned call holds a pointer to this disk, so the disk must outlive the log that uses
    // it. It also means that a later change to Room takes effect in a log already built.
    AnalyticsEventLog::WriteCall Write() {
        return [this](int fd, const void* data, std::size_t size) -> ssize_t {
            // Fails the way POSIX write does on a full disk: -1 with the reason in errno, which
            // the test later expects as text in the error log.
            if (Room == 0) {
                errno = ENOSPC;
                return -1;
            }
            // Takes only what fits and reports that count. With room for 5 bytes, a longer line
            // gets 5 written, and the following call fails because Room is then 0.
            const ssize_t written = ::write(fd, data, std::min({size, Room, Chunk}));
            if (written > 0) {
                Room -= static_cast<std::size_t>(written);
            }
            return written;
        };
    }
};

TEST_F(AnalyticsTest, ADiskThatFillsMidLineLeavesTheLogAsItWas) {
    const std::string good =
        R"({"time":"2025-12-31T23:59:59.000Z","client":"game","name":"a","status":"Start"})"
        "\n";
    const std::string torn = R"({"time":"2025-12-31T23:5)";
    // The line of the failing event: the clock's first reading.
    const std::size_t line =
        std::string(R"({"time":"2026-01-01T00:00:00.000Z","client":"game","name":"level_complete",)"
                    R"("status":"Complete"})"
                    "\n")
            .size();
    // The rows are sized from the length of the failing line, newline included, so they stop the
    // write before it, inside it and one byte short of its end. In the rows with a torn line, the
    // first byte of room goes to the newline that closes it, and that newline has to be taken back
    // too.
    const struct {
        const char* What;
        std::string Before;  // the log before the event; empty: no file
        std::size_t Room;
    } cases[] = {
        {"no room, no log yet", "", 0},
        {"room for one byte", "", 1},
        {"room for half the line", good, line / 2},
        {"room for all but the newline", good, line - 1},
        {"no room after a complete line", good, 0},
        {"after a torn line, room for its newline only", torn, 1},
        {"after a torn line, room for half the line", torn, line / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Rows share one path, so the file of the previous row is removed first; removing a file
        // that is not there is no error.
        std::filesystem::remove(_log.File());
        if (!c.Before.empty()) {
            _folder.EnsureCreated();
            std::ofstream(_log.File(), std::ios::binary) << c.Before;
        }
        FillingDisk disk;
        disk.Room = c.Room;
        // Each row gets a fresh clock, so the failing event takes the first reading, the one its
        // computed length is based on.
        AnalyticsEventLog eventLog(_folder, SteppingClock(), disk.Write());
        int appended = 0;
        const auto subscription = eventLog.Appended().Subscribe([&] { ++appended; });

        engine::LogCapture log;
        EXPECT_FALSE(eventLog.Append("game", "level_complete", "Complete"));
        EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, std::strerror(ENOSPC)));
        // Where there was no log before, this accepts both a missing and an empty file, since both
        // read as an empty string.
        EXPECT_EQ(ReadAll(eventLog.File()), c.Before) << "nothing of the line stays";
        EXPECT_EQ(appended, 0);

        // The same log object is used again, which shows that a failed append does not leave it
        // stuck.
        disk.Room = std::numeric_limits<std::size_t>::max();
        ASSERT_TRUE(eventLog.Append("game", "after_the_disk_freed", std::nullopt));
        const std::string text = ReadAll(eventLog.File());
        // A successful append closes a torn line first, so the expected start of the file is one
        // newline longer in those rows; otherwise it is just the earlier content.
        const std::string kept = c.Before == torn ? torn + "\n" : c.Before;
        ASSERT_EQ(text.substr(0, kept.size()), kept);
        const std::string added = text.substr(kept.size());
        ASSERT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
        ASSERT_EQ(added.back(), '\n');
        // With exceptions turned off, a bad line parses to a discarded value, which the next check
        // reports together with the text.
        const nlohmann::json event = nlohmann::json::parse(added, nullptr, false);
        ASSERT_TRUE(event.is_object()) << added;
        EXPECT_EQ(event.value("name", ""), "after_the_disk_freed");
        EXPECT_EQ(appended, 1);
    }
}

TEST_F(AnalyticsTest, AShortWriteIsContinuedUntilTheLineIsWhole) {
    FillingDisk disk;
    // At 7 bytes per call the line needs many writes. Each has to go on where the last one
    // stopped, or the text would have gaps or repeats.
    disk.Chunk = 7;
    AnalyticsEventLog eventLog(_folder, SteppingClock(), disk.Write());
    ASSERT_TRUE(eventLog.Append("product", "level_start", std::nullopt));
    EXPECT_EQ(
        ReadAll(eventLog.File()),
        R"({"time":"2026-01-01T00:00:00.000Z","client":"product","name":"level_start","status":null})"
        "\n");
}

TEST_F(AnalyticsTest, AnUnwritableLogIsReportedAndTheGameGoesOn) {
    // A plain file takes the folder's path, so the folder cannot be created. This works because
    // building the fixture does not yet create the data folder.
    std::ofstream(_scratch.Path() / "data") << "a file where the folder should be";
    _game.Initialize();
    engine::LogCapture log;
    EXPECT_NO_THROW(_game.NewProgressionEvent(EProgressionStatus::Complete, "level_complete"));
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "[AnalyticsEventLog]"));
    // The log itself reports the failure by its return value; the client above turns the same
    // failure into a logged error without throwing.
    EXPECT_FALSE(_log.Append("game", "direct", std::nullopt));
}

TEST(SocialClientTest, StartsOnceAndDoesNothingElse) {
    SocialClient client;
    EXPECT_FALSE(client.IsInitialized());
    engine::LogCapture log;
    client.Init();
    client.Init();
    EXPECT_TRUE(client.IsInitialized());
    // Two calls to Init leave a single info line, so the second one did not start the client
    // again.
    EXPECT_EQ(log.Count(engine::ELogLevel::Info), 1u);
}

TEST(ProgressionStatusTest, NamesEveryStatus) {
    EXPECT_STREQ(ProgressionStatusName(EProgressionStatus::Undefined), "Undefined");
    EXPECT_STREQ(ProgressionStatusName(EProgressionStatus::Start), "Start");
    EXPECT_STREQ(ProgressionStatusName(EProgressionStatus::Complete), "Complete");
    EXPECT_STREQ(ProgressionStatusName(EProgressionStatus::Fail), "Fail");
    // The cast makes a value outside the named ones, which must throw and not be given some
    // default name.
    EXPECT_THROW(ProgressionStatusName(static_cast<EProgressionStatus>(9)), std::invalid_argument);
}

}  // namespace
}  // namespace game
