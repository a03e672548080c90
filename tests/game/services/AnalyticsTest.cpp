/*
 * Checks analytics events from the service call down to the bytes on disk. The service hands an
 * event to the product client and then to the game client, and both append one JSON line to the
 * same event log. A clock that steps by a fixed amount makes those lines predictable, so whole
 * files can be compared. Other tests put a filling disk, a failing rename or a symbolic link under
 * the log and check that earlier lines survive and later events are still recorded. Both clients
 * must be started before they accept events.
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
#include "engine/storage/FaultyFileSystem.h"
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
    // The time sits behind a shared_ptr so that copies of the returned lambda step through one
    // common sequence. With the time stored in the lambda, each copy would begin again at the
    // first instant.
    auto next = std::make_shared<std::chrono::system_clock::time_point>(
        std::chrono::system_clock::time_point(std::chrono::seconds(1767225600)));
    return [next] {
        // Hands out the old value and then advances, so the first reading is exactly the starting
        // instant and the second is 250 ms later.
        const auto now = *next;
        *next += 250ms;
        return now;
    };
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The members refer to one another, so their order matters: the folder needs the scratch path and
// file system, the log needs the folder, the clients need the log and the service needs both
// clients. Destruction runs the other way round.
class AnalyticsTest : public ::testing::Test {
protected:
    test::ScratchFolder _scratch{"snipfall-analytics"};
    engine::RealFileSystem _fs;
    // A subfolder and not the scratch folder itself, so that a test can put a plain file in its
    // place and make the log unwritable.
    engine::DataFolder _folder{_scratch.Path() / "data", _fs};
    AnalyticsEventLog _log{_folder, SteppingClock()};
    ProductAnalyticsClient _product{_log, nullptr};
    GameAnalyticsClient _game{_log};
    AnalyticsService _service{_product, _game};
};

// Each appended line takes one clock reading. Two events through two clients therefore carry .000,
// .250, .500 and .750, which also fixes the order: product first, then game. The product client
// has no status and writes null.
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
    // The refusal comes before the log is touched, so not even an empty file is left behind.
    EXPECT_FALSE(std::filesystem::exists(_log.File()));
}

TEST_F(AnalyticsTest, VerboseLoggingNamesEventsButNeverTheKey) {
    // Capturing starts before Init(), so a key printed during the start would be caught as well.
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

// An event's parameters reach the product client's log line in their order; both clients record
// the event by its name, as every other one.
TEST_F(AnalyticsTest, AnEventsParametersAreLoggedWithItsName) {
    engine::LogCapture log;
    _product.Init("key");
    _product.SetLogging(true);
    _game.Initialize();
    _service.SendEvent("undo", {{"level", 3}, {"cuts", 2}});
    EXPECT_TRUE(
        log.Contains(engine::ELogLevel::Info, "[ProductAnalytics] Event: undo level=3 cuts=2"));
    const std::string lines = ReadAll(_log.File());
    // The searched text runs from the client straight through to the status, so it also fails if
    // the parameters were written between the name and the status.
    EXPECT_NE(lines.find(R"("client":"product","name":"undo","status":null)"), std::string::npos);
    EXPECT_NE(lines.find(R"("client":"game","name":"undo","status":"Complete")"),
              std::string::npos);
}

// While muted (a level played again for an undo) nothing at all is sent, with or without
// parameters; unmuted, events flow again.
TEST_F(AnalyticsTest, AMutedServiceSendsNothing) {
    _product.Init("key");
    _game.Initialize();
    _service.SetMuted(true);
    _service.SendRequest("level_start");
    _service.SendEvent("undo", {{"level", 1}});
    // Both clients write to this one file, so its absence shows that neither of them received an
    // event.
    EXPECT_FALSE(std::filesystem::exists(_log.File()));
    _service.SetMuted(false);
    _service.SendRequest("level_start");
    EXPECT_NE(ReadAll(_log.File()).find("level_start"), std::string::npos);
}

TEST_F(AnalyticsTest, StartingWithoutAKeyWarnsAndKeepsEventsLocal) {
    engine::LogCapture log;
    _product.Init("");
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "without an API key"));
    // The client counts as started despite the warning. Otherwise LogEvent would throw here, as it
    // does before Init().
    _product.LogEvent("still_recorded");
    EXPECT_NE(ReadAll(_log.File()).find("still_recorded"), std::string::npos);
}

TEST_F(AnalyticsTest, ALineCutShortByACrashIsClosedBeforeTheNextOne) {
    _folder.EnsureCreated();
    // Leaves a line without its newline. The next append has to write that newline first;
    // otherwise the new event would run into the torn text and become unreadable too.
    std::ofstream(_log.File(), std::ios::binary) << R"({"time":"2026-01-01T00:0)";
    _game.Initialize();
    _game.NewProgressionEvent(EProgressionStatus::Fail, "x");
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

    // The returned callable points back to this object, so the disk must outlive the log that uses
    // it. In return, a test can change Room after the log is built.
    AnalyticsEventLog::WriteCall Write() {
        return [this](int fd, const void* data, std::size_t size) -> ssize_t {
            if (Room == 0) {
                errno = ENOSPC;
                return -1;
            }
            // Writes whatever part still fits, and the following call then fails with ENOSPC. With
            // Room 48 and a line of 96 bytes, the first call takes 48 bytes and the second returns
            // -1, so the log has a half-written line to undo.
            const ssize_t written = ::write(fd, data, std::min({size, Room, Chunk}));
            // A failed write returns -1, which would become a huge number in the cast and corrupt
            // Room.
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
    // In the torn cases, the newline that closes the old line uses the first byte of Room. Room 1
    // thus fails before any of the new event is written, and that newline has to be taken back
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
        // The cases share one folder, so the file of the case before has to go first.
        std::filesystem::remove(_log.File());
        if (!c.Before.empty()) {
            _folder.EnsureCreated();
            std::ofstream(_log.File(), std::ios::binary) << c.Before;
        }
        FillingDisk disk;
        disk.Room = c.Room;
        AnalyticsEventLog eventLog(_folder, SteppingClock(), disk.Write());
        int appended = 0;
        const auto subscription = eventLog.Appended().Subscribe([&] { ++appended; });

        engine::LogCapture log;
        EXPECT_FALSE(eventLog.Append("game", "level_complete", "Complete"));
        EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, std::strerror(ENOSPC)));
        // ReadAll returns an empty string for a missing file, so the cases without a log pass
        // whether the failed append leaves no file or an empty one.
        EXPECT_EQ(ReadAll(eventLog.File()), c.Before) << "nothing of the line stays";
        EXPECT_EQ(appended, 0);

        // Frees the disk under the same log object, to show that a failed append does not stop it
        // from recording later events.
        disk.Room = std::numeric_limits<std::size_t>::max();
        ASSERT_TRUE(eventLog.Append("game", "after_the_disk_freed", std::nullopt));
        const std::string text = ReadAll(eventLog.File());
        // A torn line gains its closing newline with the first append that succeeds. The other
        // contents stay byte for byte.
        const std::string kept = c.Before == torn ? torn + "\n" : c.Before;
        ASSERT_EQ(text.substr(0, kept.size()), kept);
        const std::string added = text.substr(kept.size());
        // One newline means one added line, so no remains of the failed event precede the new one.
        ASSERT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
        ASSERT_EQ(added.back(), '\n');
        // With exceptions turned off, broken JSON gives a discarded value, which the is_object()
        // check reports together with the text.
        const nlohmann::json event = nlohmann::json::parse(added, nullptr, false);
        ASSERT_TRUE(event.is_object()) << added;
        EXPECT_EQ(event.value("name", ""), "after_the_disk_freed");
        EXPECT_EQ(appended, 1);
    }
}

TEST_F(AnalyticsTest, AShortWriteIsContinuedUntilTheLineIsWhole) {
    FillingDisk disk;
    // The expected line has 90 bytes, so at 7 bytes a call it needs at least 13 writes. A log that
    // ignored the returned count would lose most of it.
    disk.Chunk = 7;
    AnalyticsEventLog eventLog(_folder, SteppingClock(), disk.Write());
    ASSERT_TRUE(eventLog.Append("product", "level_start", std::nullopt));
    EXPECT_EQ(
        ReadAll(eventLog.File()),
        R"({"time":"2026-01-01T00:00:00.000Z","client":"product","name":"level_start","status":null})"
        "\n");
}

TEST_F(AnalyticsTest, AnUnwritableLogIsReportedAndTheGameGoesOn) {
    // A plain file now has the folder's name, so the folder cannot be created and every append
    // fails. The client swallows the failure, while a direct Append() reports it as false.
    std::ofstream(_scratch.Path() / "data") << "a file where the folder should be";
    _game.Initialize();
    engine::LogCapture log;
    EXPECT_NO_THROW(_game.NewProgressionEvent(EProgressionStatus::Complete, "level_complete"));
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "[AnalyticsEventLog]"));
    EXPECT_FALSE(_log.Append("game", "direct", std::nullopt));
}

// ---- Rotation and links ------------------------------------------------------------------------

// Appends "e<i>" events, all the same length with the stepping clock; returns one line's bytes.
std::uint64_t AppendNumbered(AnalyticsEventLog& log, int from, int to) {
    for (int i = from; i < to; ++i) {
        EXPECT_TRUE(log.Append("game", "e" + std::to_string(i), std::nullopt));
    }
    return ReadAll(log.File()).find('\n') + 1;
}

std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The threshold is three lines. e0 to e2 just fit, and e3 moves them to the older file. e4 and e5
// fill the current file again, and e6 rotates once more, so e3 to e5 replace e0 to e2 and e6
// stands alone.
TEST_F(AnalyticsTest, TheLogRotatesBeforeItsThresholdKeepingOneOlderFile) {
    const std::uint64_t line = AppendNumbered(_log, 0, 1);
    _log.SetRotateAt(3 * line);
    AppendNumbered(_log, 1, 3);
    EXPECT_FALSE(std::filesystem::exists(_log.OlderFile()));
    AppendNumbered(_log, 3, 4);  // a fourth line would pass the threshold
    EXPECT_EQ(LineCount(ReadAll(_log.OlderFile())), 3u);
    EXPECT_EQ(LineCount(ReadAll(_log.File())), 1u);
    AppendNumbered(_log, 4, 7);
    const std::string older = ReadAll(_log.OlderFile());
    const std::string current = ReadAll(_log.File());
    EXPECT_EQ(LineCount(older), 3u);
    EXPECT_NE(older.find("\"e3\""), std::string::npos);
    EXPECT_NE(current.find("\"e6\""), std::string::npos);
    EXPECT_LE(current.size(), 3 * line);
    // Offsets run through the older file first and on into the current one, as if they were one
    // text. An offset of one line therefore skips e3 and still returns e4 to e6.
    EXPECT_EQ(_log.ReadFrom(0), older + current);
    EXPECT_EQ(_log.ReadFrom(line), older.substr(line) + current);
    EXPECT_EQ(_log.Size(), older.size() + current.size());
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
        ++files;
    }
    // Finds leftovers that the two known names would not show, such as a third generation of the
    // log.
    EXPECT_EQ(files, 2u);
}

TEST_F(AnalyticsTest, AFailingRotationIsLoggedOnceAndTheLogGoesOn) {
    engine::FaultyFileSystem faulty{_fs};
    engine::DataFolder folder{_scratch.Path() / "faulty", faulty};
    AnalyticsEventLog log{folder, SteppingClock()};
    const std::uint64_t line = AppendNumbered(log, 0, 1);
    log.SetRotateAt(2 * line);
    // Makes this rename and the later ones fail. The threshold is two lines, so e2 to e5 each try
    // to rotate, which gives four failures but a single warning.
    faulty.FailNth(1, engine::EFileOp::Rename, engine::EFaultMode::FromThen);
    engine::LogCapture capture;
    AppendNumbered(log, 1, 6);
    EXPECT_TRUE(faulty.Fired());
    EXPECT_EQ(capture.Count(engine::ELogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(engine::ELogLevel::Warning, "Cannot rotate"));
    EXPECT_EQ(capture.Count(engine::ELogLevel::Error), 0u);
    // The file grows past its threshold, because keeping events matters more than its size.
    EXPECT_EQ(LineCount(ReadAll(log.File())), 6u);
    faulty.Disarm();
    // Once renaming works again, the next append moves all six lines to the older file at once.
    AppendNumbered(log, 6, 7);
    EXPECT_EQ(LineCount(ReadAll(log.OlderFile())), 6u);
}

TEST_F(AnalyticsTest, ALinkAtTheLogIsSetAsideAndItsTargetNeverWrittenOrRead) {
    const std::filesystem::path outside = _scratch.Path() / "outside";
    std::ofstream(outside) << "not the game's\n";
    std::filesystem::create_directories(_folder.Path());
    std::filesystem::create_symlink(outside, _log.File());
    std::filesystem::create_symlink(outside, _log.OlderFile());
    // Both names are links at this point. Reading gives nothing and the size is zero, so the log
    // does not follow them.
    EXPECT_EQ(_log.ReadFrom(0), "");
    EXPECT_EQ(_log.Size(), 0u);
    engine::LogCapture capture;
    AppendNumbered(_log, 0, 1);
    EXPECT_EQ(ReadAll(outside), "not the game's\n");
    // Uses symlink_status because a plain status would follow a link and report the type of its
    // target.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(_log.File())));
    EXPECT_TRUE(std::filesystem::is_symlink(_log.File().string() + ".damaged-1"));
    EXPECT_EQ(capture.Count(engine::ELogLevel::Warning), 1u);
    // The link's target holds one line of its own, so following the link at the older file would
    // make this two.
    EXPECT_EQ(LineCount(_log.ReadFrom(0)), 1u);
}

TEST(SocialClientTest, StartsOnceAndDoesNothingElse) {
    SocialClient client;
    EXPECT_FALSE(client.IsInitialized());
    engine::LogCapture log;
    client.Init();
    client.Init();
    // The second Init() changes nothing and logs nothing, which is why a single Info entry is
    // expected.
    EXPECT_TRUE(client.IsInitialized());
    EXPECT_EQ(log.Count(engine::ELogLevel::Info), 1u);
}

TEST(ProgressionStatusTest, NamesEveryStatus) {
    EXPECT_STREQ(ProgressionStatusName(EProgressionStatus::Undefined), "Undefined");
    EXPECT_STREQ(ProgressionStatusName(EProgressionStatus::Start), "Start");
    EXPECT_STREQ(ProgressionStatusName(EProgressionStatus::Complete), "Complete");
    EXPECT_STREQ(ProgressionStatusName(EProgressionStatus::Fail), "Fail");
    // A value outside the enum throws instead of yielding some name that would end up in the log.
    EXPECT_THROW(ProgressionStatusName(static_cast<EProgressionStatus>(9)), std::invalid_argument);
}

}  // namespace
}  // namespace game
