#pragma once
// IWebRequester on the engine's HttpClient. Completions run inside HttpClient::Update on the
// main thread. A request whose requester is destroyed first is cancelled, so no callback ever
// runs against a service that is gone.
//
// How a response is reported: a connection or protocol error (status 400 and above) sets Error
// to the engine's error text and leaves Value empty; otherwise a non-empty body becomes Value
// (parsed as JSON into T with the serializer's default settings, or kept as text), and an empty
// body (a 204, or a 200 with nothing) leaves Value empty. A body that is not JSON of T's form is
// logged as an error and the callback is not called.

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/JsonSerializer.h"
#include "game/services/IWebRequester.h"
#include "kit/di/Deps.h"

namespace game {

template <typename T>
class WebRequester : public IWebRequester<T> {
public:
    using Inject = kit::di::Deps<engine::HttpClient&>;
    using Interfaces = kit::di::Interfaces<IWebRequester<T>>;

    /// http (not owned) carries the requests and must outlive this.
    explicit WebRequester(engine::HttpClient& http) : _http(http) {}

    void Get(std::string url, std::function<void(const WebResponse<T>&)> callback) override {
        Start<T>(std::move(url), std::move(callback), [](const std::string& body) {
            return engine::JsonSerializer{}.Deserialize<T>(body);
        });
    }

    void GetText(std::string url,
                 std::function<void(const WebResponse<std::string>&)> callback) override {
        Start<std::string>(std::move(url), std::move(callback),
                           [](const std::string& body) { return body; });
    }

    /// Requests started and not yet completed.
    std::size_t PendingCount() const {
        return static_cast<std::size_t>(
            std::count_if(_requests.begin(), _requests.end(),
                          [](const engine::HttpRequest& request) { return !request.IsDone(); }));
    }

private:
    template <typename V, typename Parse>
    void Start(std::string url, std::function<void(const WebResponse<V>&)> callback, Parse parse) {
        std::erase_if(_requests,
                      [](const engine::HttpRequest& request) { return request.IsDone(); });
        auto onComplete = [url, callback = std::move(callback),
                           parse](const engine::HttpResponse& http) {
            std::optional<WebResponse<V>> response = ToWebResponse<V>(url, http, parse);
            if (response && callback) {
                callback(*response);
            }
        };
        _requests.push_back(_http.Get(std::move(url), std::move(onComplete)));
    }

    /// The response to hand on; none when the body could not be parsed (that is logged).
    template <typename V, typename Parse>
    static std::optional<WebResponse<V>> ToWebResponse(const std::string& url,
                                                       const engine::HttpResponse& http,
                                                       const Parse& parse) {
        WebResponse<V> response(http.StatusCode);
        if (http.Result == engine::EHttpResult::ConnectionError ||
            http.Result == engine::EHttpResult::ProtocolError) {
            response.Error = http.Error;
            return response;
        }
        if (http.Body.empty()) {
            return response;
        }
        try {
            response.Value = parse(http.Body);
        } catch (const std::exception& e) {
            engine::Log::Error("[WebRequester] The response of " + url +
                               " could not be read: " + e.what());
            return std::nullopt;
        }
        return response;
    }

    engine::HttpClient& _http;
    std::vector<engine::HttpRequest> _requests;
};

}  // namespace game
