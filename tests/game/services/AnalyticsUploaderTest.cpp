/*
 * Checks how recorded events travel from the local log to an HTTP endpoint. The uploader reads the
 * log from its saved byte offset, posts whole lines as a JSON array together with the key, and
 * moves the offset on when the server accepts the batch. A local server answers with scripted
 * statuses and keeps what arrives. Tests run the requests through Pump() and pass time by ticking
 * the scheduler, so retry delays cost no real waiting. Sending needs an endpoint, Initialize() and
 * a key.
 */
#include "game/services/AnalyticsUploader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/RealFileSystem.h"

namespace game {
namespace {

// A distinctive text, so that searching the captured log entries for it gives no chance matches.
constexpr const char* KEY = "secret-key-123";

// The upload endpoint: answers POST /events with the scripted statuses (then 200) and keeps
// what it received.
class EventSink {
public:
    struct Received {
        nlohmann::json Events;
        std::string Key;
        std::string ContentType;
    };

    EventSink() {
        _server.Server().Post(
            "/events", [this](const httplib::Request& req, httplib::Response& res) {
                // The handler runs on a thread of the server while the test reads from its own, so
                // the mutex guards both the script and the received list.
                std::lock_guard lock(_mutex);
                // A request is kept before its status is chosen, so refused tries are listed too
                // and a retried batch appears more than once. A body that is not JSON becomes a
                // discarded value instead of throwing inside the handler.
                _received.push_back({nlohmann::json::parse(req.body, nullptr, false),
                                     req.get_header_value("X-Api-Key"),
                                     req.get_header_value("Content-Type")});
                res.status = _statuses.empty() ? 200 : _statuses.front();
                if (!_statuses.empty()) {
                    _statuses.pop_front();
                }
            });
        _server.Start();
    }

    void Script(std::deque<int> statuses) {
        std::lock_guard lock(_mutex);
        _statuses = std::move(statuses);
    }
    // Returns a copy, so the caller can go through it without the lock while further requests
    // arrive.
    std::vector<Received> ReceivedSoFar() {
        std::lock_guard lock(_mutex);
        return _received;
    }
    std::string Url() const { return _server.Url("/events"); }

private:
    test::LocalHttpServer _server;
    std::mutex _mutex;
    std::deque<int> _statuses;
    std::vector<Received> _received;
};

std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AnalyticsUploaderTest : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves this helper but not
    // the test that called it.
    void Record(int count, const std::string& prefix = "event") {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(_log.Append("game", prefix + std::to_string(i), "Complete"));
        }
    }

    // Runs frames of the HTTP client until nothing is in flight.
    void Pump() { test::UpdateUntilIdle(_http); }

    // Gives an empty string when no progress has been saved yet.
    std::string CursorText() const {
        std::ifstream in(_folder.Join(AnalyticsUploader::CURSOR_FILE_NAME));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test::ScratchFolder _scratch{"snipfall-uploader"};
    engine::RealFileSystem _fs;
    engine::DataFolder _folder{_scratch.Path(), _fs};
    AnalyticsEventLog _log{_folder};
    EventSink _sink;
    // Declared after _sink and so destroyed before it. A connection still kept alive by the client
    // would otherwise delay the server's stop.
    engine::HttpClient _http;
    kit::rx::FrameScheduler _scheduler;
};

TEST_F(AnalyticsUploaderTest, WithoutAnEndpointNothingIsSent) {
    AnalyticsUploader uploader(_log, _http, _scheduler, AnalyticsSettings{});
    EXPECT_FALSE(uploader.IsEnabled());
    uploader.Initialize();
    uploader.SetApiKey(KEY);
    Record(3);
    // A pending count of zero shows that no request was even queued, whereas the sink alone could
    // just not have received it yet.
    EXPECT_EQ(_http.PendingCount(), 0u);
    EXPECT_TRUE(_sink.ReceivedSoFar().empty());
}

TEST_F(AnalyticsUploaderTest, NothingGoesOutBeforeTheKeyThenOneBatchWithIt) {
    AnalyticsUploader uploader(_log, _http, _scheduler, AnalyticsSettings{_sink.Url()});
    uploader.Initialize();
    Record(3);
    EXPECT_EQ(_http.PendingCount(), 0u);

    uploader.SetApiKey(KEY);
    Pump();
    const auto received = _sink.ReceivedSoFar();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Key, KEY);
    EXPECT_EQ(received[0].ContentType, "application/json");
    ASSERT_TRUE(received[0].Events.is_array());
    ASSERT_EQ(received[0].Events.size(), 3u);
    EXPECT_EQ(received[0].Events[2]["name"], "event2");
    EXPECT_EQ(received[0].Events[2]["client"], "game");
    // The offset counts bytes of the log, so everything is sent once it equals the log's size. The
    // progress file holds the same number as plain text.
    EXPECT_EQ(uploader.SentOffset(), _log.Size());
    EXPECT_EQ(CursorText(), std::to_string(_log.Size()));

    // A later event goes out on its own.
    Record(1, "later");
    Pump();
    ASSERT_EQ(_sink.ReceivedSoFar().size(), 2u);
    EXPECT_EQ(_sink.ReceivedSoFar()[1].Events[0]["name"], "later0");
}

TEST_F(AnalyticsUploaderTest, FailuresAreRetriedWithDoublingDelaysAndNeverLogTheKey) {
    engine::LogCapture log;
    _sink.Script({500, 503});
    Record(2);
    AnalyticsUploader uploader(_log, _http, _scheduler, AnalyticsSettings{_sink.Url()});
    uploader.Initialize();
    uploader.SetApiKey(KEY);
    Pump();
    EXPECT_EQ(uploader.FailedAttempts(), 1);
    EXPECT_EQ(uploader.SentOffset(), 0u);

    // The first try has already failed, so a wait of 2 s is running. 1.5 s is too early and 0.5 s
    // more completes it; the 503 then starts a wait of 4 s, which 3.9 s and 0.1 s complete. The
    // last step of 600 s shows that no retry stays scheduled after the success.
    struct Step {
        double Seconds;
        std::size_t ReceivedAfter;
    } steps[] = {{1.5, 1}, {0.5, 2}, {3.9, 2}, {0.1, 3}, {600.0, 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Seconds);
        _scheduler.Tick(step.Seconds);
        Pump();
        EXPECT_EQ(_sink.ReceivedSoFar().size(), step.ReceivedAfter);
    }
    // Success resets the failure count, so a later failure would start again from the shortest
    // delay.
    EXPECT_EQ(uploader.FailedAttempts(), 0);
    EXPECT_EQ(uploader.SentOffset(), _log.Size());
    for (const auto& received : _sink.ReceivedSoFar()) {
        EXPECT_EQ(received.Events.size(), 2u) << "the same batch is posted again";
    }

    EXPECT_EQ(log.Count(engine::ELogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "next try in 2 s"));
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "next try in 4 s"));
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.Text.find(KEY), std::string::npos) << entry.Text;
        EXPECT_EQ(entry.Text.find(_sink.Url()), std::string::npos) << entry.Text;
    }
}

// Server A answers the upload with a redirect to server B, another port and so another origin.
// Whatever the redirect's kind, B must never see the key, and the events stay unsent.
TEST_F(AnalyticsUploaderTest, ARedirectToAnotherHostNeverCarriesTheKeyAndSendsNothing) {
    // The kinds differ in what a following client sends: 303 turns the POST into a GET, while 307
    // and 308 repeat the POST with its body. Server B therefore records both methods.
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        std::mutex mutex;
        std::vector<std::string> keysAtB;
        int requestsAtB = 0;
        test::LocalHttpServer b;
        const auto record = [&](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++requestsAtB;
            keysAtB.push_back(req.get_header_value(std::string(AnalyticsUploader::API_KEY_HEADER)));
            res.status = 200;
        };
        b.Server().Post("/collect", record);
        b.Server().Get("/collect", record);
        b.Start();
        test::LocalHttpServer a;
        a.Server().Post("/events", [&](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(b.Url("/collect"), status);
        });
        a.Start();

        test::ScratchFolder scratch{"snipfall-uploader-redirect"};
        engine::DataFolder folder{scratch.Path(), _fs};
        AnalyticsEventLog log{folder};
        ASSERT_TRUE(log.Append("game", "level_start", "Start"));
        // Its own client, ended before the servers: an idle kept-alive connection would hold
        // each server's stop for seconds.
        engine::HttpClient http;
        AnalyticsUploader uploader(log, http, _scheduler, AnalyticsSettings{a.Url("/events")});
        uploader.Initialize();
        uploader.SetApiKey(KEY);
        test::UpdateUntilIdle(http);
        {
            std::lock_guard lock(mutex);
            // No request at all may reach B. The key check below adds a clearer message should one
            // get through.
            EXPECT_EQ(requestsAtB, 0);
            for (const std::string& key : keysAtB) {
                EXPECT_NE(key, KEY);
            }
        }
        // A redirect counts as a failed try, not as acceptance, so the event stays in line for a
        // retry.
        EXPECT_EQ(uploader.FailedAttempts(), 1);
        EXPECT_EQ(uploader.SentOffset(), 0u);
        // The failed try leaves a retry waiting on the fixture's scheduler, which outlives this
        // pass of the loop. Disposing here ends the uploader while its log and client still exist.
        uploader.Dispose();
    }
}

TEST_F(AnalyticsUploaderTest, TheOlderFileGoesOutFirstAndARotationWaitsUntilItHas) {
    // Refuses the first upload so that a0 stays unsent while the log grows around it.
    _sink.Script({500});
    AnalyticsUploader uploader(_log, _http, _scheduler, AnalyticsSettings{_sink.Url()});
    uploader.Initialize();
    uploader.SetApiKey(KEY);
    Record(1, "a");
    Pump();
    ASSERT_EQ(uploader.FailedAttempts(), 1);
    // The log holds a single event here, so its size is the length of one line. The later names
    // also have two characters, which keeps all lines equally long.
    const std::uint64_t line = _log.Size();
    _log.SetRotateAt(4 * line);
    Record(3, "b");  // a0 b0 b1 b2: at the threshold
    Record(6, "c");  // c0 rotates; c4 would rotate again, but a0... are not sent yet
    EXPECT_NE(ReadFileText(_log.OlderFile()).find("\"a0\""), std::string::npos);
    // Four lines in the older file and six in the current one. Rotating again at c4 would have
    // dropped the older file along with the unsent a0.
    EXPECT_EQ(_log.Size(), 10 * line);

    // Passes the 2 s wait after the first failure. The retry then sends the older file's four
    // lines and the current file's six, which leaves nothing to hold the rotation back.
    _scheduler.Tick(2.5);
    Pump();
    Record(1, "d");  // now the held-back rotation happens, then d0 goes out
    Pump();
    std::vector<std::string> names;
    for (const auto& received : _sink.ReceivedSoFar()) {
        for (const auto& event : received.Events) {
            names.push_back(event["name"]);
        }
    }
    const std::vector<std::string> expected = {"a0", "a0", "b0", "b1", "b2", "c0",
                                               "c1", "c2", "c3", "c4", "c5", "d0"};
    EXPECT_EQ(names, expected);  // the first a0 is the refused try
    EXPECT_EQ(ReadFileText(_log.OlderFile()).find("\"a0\""), std::string::npos);
    // Dropping the older file shifts all offsets. Ten lines were sent, the rotation removes four
    // of them and d0 adds one, so both sides now stand at seven lines; an offset left unshifted
    // would point past the end.
    EXPECT_EQ(uploader.SentOffset(), _log.Size());
    EXPECT_EQ(CursorText(), std::to_string(_log.Size()));
}

TEST_F(AnalyticsUploaderTest, LargeBacklogsGoOutInBoundedBatches) {
    Record(250);
    AnalyticsUploader uploader(_log, _http, _scheduler, AnalyticsSettings{_sink.Url()});
    uploader.Initialize();
    uploader.SetApiKey(KEY);
    // The scheduler is not ticked here: each accepted batch leads straight to the next, until 250
    // events have gone out as 100, 100 and 50.
    Pump();
    const auto received = _sink.ReceivedSoFar();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].Events.size(), AnalyticsUploader::MAX_BATCH_EVENTS);
    EXPECT_EQ(received[1].Events.size(), AnalyticsUploader::MAX_BATCH_EVENTS);
    EXPECT_EQ(received[2].Events.size(), 50u);
    EXPECT_EQ(received[2].Events[49]["name"], "event249");
}

TEST_F(AnalyticsUploaderTest, ALaterRunSendsOnlyWhatWasNotAcceptedAndSkipsDamagedLines) {
    Record(2, "first");
    {
        AnalyticsUploader uploader(_log, _http, _scheduler, AnalyticsSettings{_sink.Url()});
        uploader.Initialize();
        uploader.SetApiKey(KEY);
        Pump();
        uploader.Dispose();
    }
    // This damaged line is complete with its newline, so the uploader may pass over it. Refusing
    // to would block every event behind it.
    std::ofstream(_log.File(), std::ios::app) << "{cut short\n";
    Record(1, "second");

    AnalyticsUploader next(_log, _http, _scheduler, AnalyticsSettings{_sink.Url()});
    engine::LogCapture log;
    next.Initialize();
    next.SetApiKey(KEY);
    Pump();
    const auto received = _sink.ReceivedSoFar();
    ASSERT_EQ(received.size(), 2u);
    ASSERT_EQ(received[1].Events.size(), 1u);
    EXPECT_EQ(received[1].Events[0]["name"], "second0");
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "damaged line"));
}

TEST_F(AnalyticsUploaderTest, ATornLastLineOfAnOlderBuildIsNeitherSentNorPassed) {
    Record(2);
    // The end of the last complete line, which is as far as the offset may go while the torn text
    // has no newline.
    const std::uint64_t whole = _log.Size();
    std::ofstream(_log.File(), std::ios::app | std::ios::binary)
        << R"({"time":"2026-01-01T00:00:00.000Z","client":"game","name":"tor)";
    AnalyticsUploader uploader(_log, _http, _scheduler, AnalyticsSettings{_sink.Url()});
    uploader.Initialize();
    uploader.SetApiKey(KEY);
    Pump();
    const auto received = _sink.ReceivedSoFar();
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].Events.size(), 2u);
    EXPECT_EQ(received[0].Events[1]["name"], "event1");
    EXPECT_EQ(uploader.SentOffset(), whole) << "the torn line is not counted as sent";

    // The next event closes the torn line; it goes out alone, the torn one is skipped.
    engine::LogCapture log;
    // Appending writes the missing newline first, which turns the torn text into a complete but
    // unreadable line. The offset can then pass it and reach the end of the log.
    ASSERT_TRUE(_log.Append("game", "after", "Complete"));
    Pump();
    const auto later = _sink.ReceivedSoFar();
    ASSERT_EQ(later.size(), 2u);
    ASSERT_EQ(later[1].Events.size(), 1u);
    EXPECT_EQ(later[1].Events[0]["name"], "after");
    EXPECT_EQ(uploader.SentOffset(), _log.Size());
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "damaged line"));
    uploader.Dispose();
}

TEST_F(AnalyticsUploaderTest, AProgressFileThatDoesNotFitTheLogStartsOver) {
    Record(1);
    // An offset far beyond the one recorded line. Trusting it would leave the event unsent, so the
    // uploader warns and starts from zero.
    std::ofstream(_folder.Join(AnalyticsUploader::CURSOR_FILE_NAME)) << "99999";
    AnalyticsUploader uploader(_log, _http, _scheduler, AnalyticsSettings{_sink.Url()});
    engine::LogCapture log;
    uploader.Initialize();
    uploader.SetApiKey(KEY);
    Pump();
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "does not match"));
    ASSERT_EQ(_sink.ReceivedSoFar().size(), 1u);
    EXPECT_EQ(_sink.ReceivedSoFar()[0].Events.size(), 1u);
}

// The delay is two to the power of the failures, in seconds: 8 failures give 256, and 9 would give
// 512 but stop at 300. The case with 40 failures checks that a long outage does not overflow the
// doubling.
TEST(AnalyticsUploaderDelayTest, DelaysDoubleUpToTheLimit) {
    struct Case {
        int Failures;
        double Seconds;
    } cases[] = {{1, 2.0}, {2, 4.0}, {3, 8.0}, {8, 256.0}, {9, 300.0}, {40, 300.0}};
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsUploader::RetryDelay(c.Failures), c.Seconds) << c.Failures;
    }
}

}  // namespace
}  // namespace game
