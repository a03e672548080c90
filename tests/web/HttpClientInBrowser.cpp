// The browser build's HTTP client keeps the desktop client's contract while it has no transport:
// a request ends in the first Update after it started, as a ConnectionError that says why.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/net/HttpClient.h"

namespace engine {
namespace {

// Drives a client by hand through Get or Post, then Update, and counts callbacks to pin down when
// a result is delivered. The tests share no state: each builds its own client, and nothing
// completes until Update is called.
TEST(HttpClientInBrowser, ARequestEndsInTheNextUpdateAsNotAvailable) {
    HttpClient client;
    int calls = 0;
    HttpResponse seen;
    HttpRequest request = client.Get("http://127.0.0.1:9/x", [&](const HttpResponse& r) {
        ++calls;
        seen = r;
    });
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(client.PendingCount(), 1u);
    EXPECT_EQ(calls, 0);
    client.Update();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.Result, EHttpResult::ConnectionError);
    EXPECT_EQ(seen.StatusCode, 0);
    EXPECT_EQ(seen.Error, "HTTP is not available in the browser build");
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(client.PendingCount(), 0u);
    // A second Update with nothing pending must leave the count at 1, so a finished request is not
    // delivered twice.
    client.Update();
    EXPECT_EQ(calls, 1);
}

TEST(HttpClientInBrowser, ACancelledRequestNeverCallsBack) {
    HttpClient client;
    bool called = false;
    HttpRequest request = client.Post("http://127.0.0.1:9/x", "{}", "application/json",
                                      [&](auto&) { called = true; });
    request.Cancel();
    // The callback could only fire here, so the flag is checked after this Update, not straight
    // after Cancel.
    client.Update();
    EXPECT_FALSE(called);
    EXPECT_EQ(request.Response().Result, EHttpResult::Cancelled);
    {
        // The handle dies at the closing brace, before any Update; losing it must silence the
        // callback just as Cancel does.
        HttpRequest dropped = client.Get("http://127.0.0.1:9/y", [&](auto&) { called = true; });
    }
    client.Update();
    EXPECT_FALSE(called);
}

TEST(HttpClientInBrowser, BadArgumentsAreRefusedAsOnTheDesktop) {
    HttpClient client;
    EXPECT_THROW(auto r = client.Get(""), std::invalid_argument);
    HttpRequestOptions options;
    // The URL below is well formed, so the zero timeout is what must cause the throw.
    options.Timeout = std::chrono::milliseconds(0);
    EXPECT_THROW(auto r = client.Get("http://127.0.0.1/", {}, options), std::invalid_argument);
}

}  // namespace
}  // namespace engine
