/*
 * Runs HttpClient over real sockets against a small HTTP server in the same process. A request
 * moves forward only while a test calls Update, so a typical test starts one, loops in UpdateUntil
 * until its handle or callback reports the end, and compares the HttpResponse. The server answers
 * on its own threads, while callbacks run on the test's thread and may touch its locals without a
 * lock. Tests that need a request to stay open use /slow, whose handler waits on a condition
 * variable that the server's destructor signals.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;

// A plain HTTP server on 127.0.0.1 and an ephemeral port, serving the cases below from its own
// thread. /slow holds its answer until the test ends, for timeouts and cancels.
class LocalServer {
public:
    // Routes are registered before the listening thread starts, and the constructor returns only
    // once the server runs, so a test's first request and an early stop() both meet a running
    // server.
    LocalServer() {
        _server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        _server.Get("/broken",
                    [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        _server.Get("/nocontent",
                    [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        _server.Get("/empty", [](const httplib::Request&, httplib::Response& res) {
            res.status = 200;
            res.set_content("", "text/plain");
        });
        _server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/ok");
        });
        // The number in the path is how many redirects are still to come: /chain/2 leads to
        // /chain/1, then /chain/0, which answers "end". This lets a test hit the client's redirect
        // limit exactly or pass it by one.
        _server.Get(R"(/chain/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("end", "text/plain");
            } else {
                res.set_redirect("/chain/" + std::to_string(left - 1));
            }
        });
        _server.Get("/header", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Snipfall-Test"), "text/plain");
        });
        _server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Joining the header and the body with a bar lets one string comparison check both.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // The wait gives up the mutex, so SlowEntered can read its flag while the handler is
            // held. The predicate covers a release that comes before the wait starts. The 20 s cap
            // is longer than the 15 s of UpdateUntil, so a late answer cannot rescue a test that
            // should fail.
            std::unique_lock lock(_mutex);
            _slowEntered = true;
            _released.wait_for(lock, 20s, [this] { return _release; });
            res.set_content("late", "text/plain");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        // Throwing is possible here because the thread has not started yet; unwinding over a
        // joinable std::thread would end the process.
        if (_port <= 0) {
            throw std::runtime_error("the test server could not bind a port on 127.0.0.1");
        }
        // listen_after_bind blocks until stop() is called, hence the separate thread.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }

    // The order matters: held /slow handlers are let go first, because the listening thread
    // finishes its running handlers before it returns, and join would otherwise wait out their 20
    // s. The join comes before the members are destroyed, since the thread and the handlers use
    // them through this.
    ~LocalServer() {
        {
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    int Port() const { return _port; }
    bool SlowEntered() {
        std::lock_guard lock(_mutex);
        return _slowEntered;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    // Guarded by _mutex, like _slowEntered. Both only ever go from false to true, so one server
    // serves one test.
    bool _release = false;
    bool _slowEntered = false;
};

// A port nobody listens on: bound, then closed again.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to pick a free port; getsockname below reads back which one it chose,
    // in network byte order.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        throw std::runtime_error("could not find a free port");
    }
    close(fd);
    return ntohs(addr.sin_port);
}

// Runs frames (Update calls) until pred holds; fails the test instead of hanging.
template <typename Pred>
bool UpdateUntil(HttpClient& client, Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    // The condition is tested before the first Update, so one that already holds costs no frame.
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) {
            // This records the failure without leaving the test, so callers that ignore the result
            // still run their own expectations.
            ADD_FAILURE() << "gave up waiting for the HTTP client";
            return false;
        }
        client.Update();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Starts a GET without a callback and polls the handle instead. The response is returned by value
// because the handle goes out of scope here.
HttpResponse Fetch(HttpClient& client, const std::string& url, HttpRequestOptions options = {}) {
    HttpRequest request = client.Get(url, {}, std::move(options));
    UpdateUntil(client, [&] { return request.IsDone(); });
    return request.Response();
}

// Members are destroyed in reverse order, so the client goes first and drops its requests while
// the server still runs.
class HttpClientTest : public ::testing::Test {
protected:
    LocalServer _server;
    HttpClient _client;
};

// One row of the table below. Error is the whole expected text, not a part of it, and is empty for
// a success.
struct ResponseCase {
    const char* Path;
    EHttpResult Result;
    long Status;
    const char* Body;
    const char* Error;
};

// An HTTP error status still counts as an answer: the status and body are kept and Error holds the
// status line. An empty body is no error, whether it comes with 204 or 200.
TEST_F(HttpClientTest, ResponsesCarryStatusBodyAndErrorText) {
    const ResponseCase cases[] = {
        {"/ok", EHttpResult::Success, 200, "hello", ""},
        {"/missing", EHttpResult::ProtocolError, 404, "no such page", "HTTP/1.1 404 Not Found"},
        {"/broken", EHttpResult::ProtocolError, 500, "", "HTTP/1.1 500 Internal Server Error"},
        {"/nocontent", EHttpResult::Success, 204, "", ""},
        {"/empty", EHttpResult::Success, 200, "", ""},
        {"/redirect", EHttpResult::Success, 200, "hello", ""},
        {"/chain/5", EHttpResult::Success, 200, "end", ""},  // exactly the redirect limit
    };
    for (const ResponseCase& c : cases) {
        SCOPED_TRACE(c.Path);
        const HttpResponse r = Fetch(_client, _server.Url(c.Path));
        EXPECT_EQ(r.Result, c.Result);
        EXPECT_EQ(r.StatusCode, c.Status);
        EXPECT_EQ(r.Body, c.Body);
        EXPECT_EQ(r.Error, c.Error);
        // Success and an empty error text must go together in each row.
        EXPECT_EQ(r.IsSuccess(), r.Error.empty());
    }
}

// Without a final answer, Result is ConnectionError and the status stays 0. That includes
// /chain/6, where the server did reply, but only with redirects. The 5 s timeout keeps a stalled
// case well inside the 15 s of UpdateUntil.
TEST_F(HttpClientTest, TransportFailuresHaveStatusZeroAndAReason) {
    const std::string plainAsTls = "https://127.0.0.1:" + std::to_string(_server.Port()) + "/ok";
    const std::string cases[] = {
        "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/",  // connection refused
        "http://snipfall-test.invalid/",                           // DNS failure
        plainAsTls,               // TLS handshake against a plain server
        _server.Url("/chain/6"),  // one redirect over the limit
        "file:///etc/hostname",   // only http and https are fetched
        "ftp://127.0.0.1/",
        "not a url",
    };
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        const HttpResponse r = Fetch(_client, url, {.Timeout = 5s});
        EXPECT_EQ(r.Result, EHttpResult::ConnectionError);
        EXPECT_EQ(r.StatusCode, 0);
        EXPECT_FALSE(r.Error.empty());
        EXPECT_TRUE(r.Body.empty());
    }
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
    // 200 ms is far below the 20 s the handler may hold, so only the client's own limit can end
    // this request.
    const HttpResponse r = Fetch(_client, _server.Url("/slow"), {.Timeout = 200ms});
    EXPECT_EQ(r.Result, EHttpResult::ConnectionError);
    EXPECT_EQ(r.StatusCode, 0);
    EXPECT_NE(r.Error.find("timed out"), std::string::npos) << r.Error;
}

TEST_F(HttpClientTest, CompletionsRunOnlyInsideUpdateOnTheCallingThread) {
    int calls = 0;
    std::thread::id callbackThread;
    HttpRequest request = _client.Get(_server.Url("/ok"), [&](const HttpResponse& r) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_EQ(r.Body, "hello");
    });
    // Even with time to spare, nothing moves between frames.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.Response().Result, EHttpResult::Pending);

    UpdateUntil(_client, [&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(_client.PendingCount(), 0u);
    // One more frame after the end shows that a finished request does not call back again.
    _client.Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, CallbacksMayStartRequestsButNotNestUpdate) {
    std::vector<std::string> bodies;
    // Declared outside the callback because a handle that dies cancels its request; a local one
    // would stop the second transfer as soon as the first callback returned.
    HttpRequest second;
    HttpRequest first = _client.Get(_server.Url("/ok"), [&](const HttpResponse& r) {
        bodies.push_back(r.Body);
        EXPECT_THROW(_client.Update(), std::logic_error);
        second = _client.Get(_server.Url("/chain/0"),
                             [&](const HttpResponse& r2) { bodies.push_back(r2.Body); });
    });
    UpdateUntil(_client, [&] { return bodies.size() == 2; });
    EXPECT_EQ(bodies, (std::vector<std::string>{"hello", "end"}));
}

TEST_F(HttpClientTest, CancelStopsTheTransferAndItsCallback) {
    bool called = false;
    HttpRequest request =
        _client.Get(_server.Url("/slow"), [&](const HttpResponse&) { called = true; });
    // Waiting for the handler to be entered makes sure the cancel hits a transfer under way, not
    // one still to be sent.
    UpdateUntil(_client, [&] { return _server.SlowEntered(); });
    request.Cancel();
    // The count drops at once, without an Update in between; the frames after it give a stray
    // callback the chance to show up.
    EXPECT_EQ(_client.PendingCount(), 0u);
    for (int i = 0; i < 20; ++i) {
        _client.Update();
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(request.Response().Result, EHttpResult::Cancelled);
    EXPECT_FALSE(request.Response().Error.empty());
    request.Cancel();  // twice is harmless
}

TEST_F(HttpClientTest, DroppingTheHandleCancelsButDetachKeepsTheRequest) {
    bool droppedCalled = false;
    {
        HttpRequest dropped =
            _client.Get(_server.Url("/ok"), [&](const HttpResponse&) { droppedCalled = true; });
    }
    EXPECT_EQ(_client.PendingCount(), 0u);

    bool detachedCalled = false;
    HttpRequest detached = _client.Get(
        _server.Url("/ok"), [&](const HttpResponse& r) { detachedCalled = r.IsSuccess(); });
    detached.Detach();
    EXPECT_FALSE(detached.IsValid());
    // Detaching gives up the handle, so its response can no longer be read; the callback is the
    // only way left to learn the result.
    EXPECT_THROW((void)detached.Response(), std::logic_error);
    UpdateUntil(_client, [&] { return detachedCalled; });
    EXPECT_FALSE(droppedCalled);
}

TEST_F(HttpClientTest, MovingAHandleOverAnotherCancelsTheOverwrittenRequest) {
    bool firstCalled = false;
    bool secondCalled = false;
    HttpRequest request =
        _client.Get(_server.Url("/ok"), [&](const HttpResponse&) { firstCalled = true; });
    // The right-hand side starts the new request first; the assignment then cancels the one the
    // handle held before.
    request = _client.Get(_server.Url("/ok"), [&](const HttpResponse&) { secondCalled = true; });
    UpdateUntil(_client, [&] { return secondCalled; });
    EXPECT_FALSE(firstCalled);
}

TEST_F(HttpClientTest, PostSendsBodyContentTypeAndHeaders) {
    HttpRequest post =
        _client.Post(_server.Url("/echo"), R"({"event":"level_start"})", "application/json");
    UpdateUntil(_client, [&] { return post.IsDone(); });
    EXPECT_EQ(post.Response().StatusCode, 200);
    EXPECT_EQ(post.Response().Body, R"(application/json|{"event":"level_start"})");

    const HttpResponse withHeader =
        Fetch(_client, _server.Url("/header"), {.Headers = {"X-Snipfall-Test: yes"}});
    // /header sends back the value alone, so the client must have split or passed on the "Name:
    // value" line correctly.
    EXPECT_EQ(withHeader.Body, "yes");
}

TEST_F(HttpClientTest, ARequestThatDoesNotFollowRedirectsEndsAtTheFirstOne) {
    const HttpResponse followed = Fetch(_client, _server.Url("/redirect"));
    EXPECT_EQ(followed.Result, EHttpResult::Success);
    EXPECT_EQ(followed.Body, "hello");

    const HttpResponse stopped =
        Fetch(_client, _server.Url("/redirect"), {.FollowRedirects = false});
    // With following switched off, the 302 itself is the final answer, and it counts as a protocol
    // error rather than a success.
    EXPECT_EQ(stopped.Result, EHttpResult::ProtocolError);
    EXPECT_EQ(stopped.StatusCode, 302);
    EXPECT_NE(stopped.Error.find("302"), std::string::npos) << stopped.Error;
    EXPECT_NE(stopped.Error.find("redirect not followed"), std::string::npos) << stopped.Error;
    EXPECT_FALSE(stopped.IsSuccess());
}

// Bad arguments are refused before a request exists, so the count stays 0. A line break in a
// header or content type would end that line and begin another header.
TEST_F(HttpClientTest, MisuseThrowsAtTheCall) {
    EXPECT_THROW((void)_client.Get(""), std::invalid_argument);
    EXPECT_THROW((void)_client.Get(_server.Url("/ok"), {}, {.Timeout = 0ms}),
                 std::invalid_argument);
    EXPECT_THROW((void)_client.Get(_server.Url("/ok"), {}, {.Headers = {"A: b\r\nC: d"}}),
                 std::invalid_argument);
    EXPECT_THROW((void)_client.Post(_server.Url("/echo"), "x", "text/plain\nX: y"),
                 std::invalid_argument);
    EXPECT_EQ(_client.PendingCount(), 0u);
}

TEST(HttpClientLifetimeTest, DestroyingTheClientCancelsWhatIsInFlight) {
    LocalServer server;
    bool called = false;
    // Declared outside the inner block so that the handle outlives the client and can still report
    // Cancelled.
    HttpRequest request;
    {
        HttpClient client;
        request = client.Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
        UpdateUntil(client, [&] { return server.SlowEntered(); });
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(request.Response().Result, EHttpResult::Cancelled);
    request.Cancel();  // the client is gone; the handle stays safe to use
}

}  // namespace
}  // namespace engine
