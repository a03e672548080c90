/*
 * Pins which replies the checker reports as online, using a real local HTTP server and one address
 * where nothing listens. The cases share one HTTP client, while each gets its own checker for its
 * URL. Check only starts the request, so the client is pumped until idle before the handlers are
 * counted.
 */
#include "game/services/NetworkConnectionChecker.h"

#include <gtest/gtest.h>

#include <string>

#include "ServicesTestSupport.h"

namespace game {
namespace {

TEST(NetworkConnectionCheckerTest, OnlyAClean200CountsAsOnline) {
    test::LocalHttpServer server;
    server.Answer("/ok", 200, "203.0.113.7", "text/plain");
    server.Answer("/nocontent", 204, "");
    server.Answer("/missing", 404, "no", "text/plain");
    server.Answer("/broken", 500, "", "text/plain");
    // The redirect leads to /ok and is expected to count as online, so the final 200 decides, not
    // the 3xx before it.
    server.Server().Get(
        "/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    server.Start();

    struct Case {
        std::string Url;
        bool Online;
    } cases[] = {
        {server.Url("/ok"), true},         {server.Url("/moved"), true},
        {server.Url("/nocontent"), false}, {server.Url("/missing"), false},
        {server.Url("/broken"), false},    {test::ClosedPortUrl(), false},
    };
    engine::HttpClient http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        NetworkConnectionChecker checker(http, WebServiceSettings{"", c.Url});
        int successes = 0;
        int failures = 0;
        checker.Check([&] { ++successes; }, [&] { ++failures; });
        test::UpdateUntilIdle(http);
        // Exactly one handler may run, once: /nocontent is a 2xx reply, yet gives 0 successes and
        // 1 failure.
        EXPECT_EQ(successes, c.Online ? 1 : 0);
        EXPECT_EQ(failures, c.Online ? 0 : 1);

        // Missing handlers are skipped.
        checker.Check(nullptr, nullptr);
        test::UpdateUntilIdle(http);
    }
}

}  // namespace
}  // namespace game
