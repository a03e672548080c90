#pragma once
// HTTP requests on libcurl's multi interface, driven by the frame loop. Get and Post return at
// once; Update, called once per frame on the main thread, moves every transfer on without
// blocking and runs the completions of the requests that ended, inside that call and never
// anywhere else.
//
// [X] http and https only, redirects included; TLS peer and host verification always on.
// [X] Redirects followed, at most MaxRedirects of them; or, per request, not at all (a request
//     that carries a secret header: libcurl sends custom headers on to every host of the chain).
// [X] A timeout per request; cancelling by Cancel() or by dropping the handle.
// [X] Compressed responses (gzip, brotli, zstd) decoded.
// [ ] No retries: a failed request is reported once, and the caller decides.
//
// How an ending is reported (what the game's web layer reads):
//   Success         a response with status below 400 (204 and empty bodies included); Error empty.
//   ProtocolError   a response with status 400 or above, or a redirect (3xx) of a request that
//                   does not follow them; StatusCode holds it, Body the response body, Error the
//                   status line ("HTTP/1.1 404 Not Found").
//   ConnectionError no usable response (refused, DNS failure, timeout, TLS failure, too many
//                   redirects, a scheme other than http/https); StatusCode 0, Error says why.
//   Cancelled       Cancel() ran first; the completion callback never runs.
// So Error is empty exactly when the request succeeded or has not ended yet.

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

enum class EHttpResult { Pending, Success, ProtocolError, ConnectionError, Cancelled };

struct HttpResponse {
    EHttpResult Result = EHttpResult::Pending;
    /// The final HTTP status, after redirects; 0 when no response arrived.
    long StatusCode = 0;
    /// Empty exactly when the request succeeded or is still pending (see the table above).
    std::string Error;
    std::string Body;

    bool IsDone() const { return Result != EHttpResult::Pending; }
    bool IsSuccess() const { return Result == EHttpResult::Success; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

struct HttpRequestOptions {
    /// Extra request headers, each "Name: value".
    std::vector<std::string> Headers;
    /// The whole transfer (connecting, redirects, body) must end within this; must be positive.
    std::chrono::milliseconds Timeout{30000};
    /// False: a redirect ends the request as a ProtocolError and its Location is never asked,
    /// so the headers above reach no host but the one named.
    bool FollowRedirects = true;
};

namespace detail {
struct HttpTransfer;
}

/// A request in flight. Dropping the handle of an unfinished request cancels it, the way a
/// subscription ends with its handle; Detach lets the request run on without one.
class [[nodiscard]] HttpRequest {
public:
    HttpRequest() = default;
    ~HttpRequest();
    HttpRequest(HttpRequest&& other) noexcept = default;
    /// Cancels the request this handle held, if unfinished, then takes over other's.
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    /// Whether the handle refers to a request (not default-made, moved from or detached).
    bool IsValid() const { return _transfer != nullptr; }
    bool IsDone() const;
    /// The response so far (Result Pending until Update delivers it). Throws for an empty handle.
    const HttpResponse& Response() const;
    /// Stops the transfer; its completion callback will not run. No effect once delivered.
    void Cancel();
    /// Lets the request finish on its own (its callback still runs); the handle becomes empty.
    void Detach() { _transfer.reset(); }

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<detail::HttpTransfer> transfer)
        : _transfer(std::move(transfer)) {}

    std::shared_ptr<detail::HttpTransfer> _transfer;
};

class HttpClient {
public:
    /// Redirects followed before a request fails with "too many redirects".
    static constexpr long MaxRedirects = 5;
    /// Larger response bodies fail the request (bytes); nothing the game fetches comes close.
    static constexpr std::size_t MaxBodyBytes = 32u * 1024u * 1024u;

    HttpClient();
    /// Cancels every request still in flight; their callbacks do not run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET of url; onComplete runs inside a later Update. Throws for an empty url or a
    /// timeout that is not positive.
    HttpRequest Get(std::string url, HttpCallback onComplete = {}, HttpRequestOptions options = {});
    /// Starts a POST of body with the given Content-Type; otherwise as Get.
    HttpRequest Post(std::string url, std::string body, std::string contentType,
                     HttpCallback onComplete = {}, HttpRequestOptions options = {});

    /// Advances every transfer without blocking and runs the callbacks of those that ended, in
    /// the order they ended. Main thread, once per frame. If a callback throws, the exception
    /// leaves Update and the completions not yet run wait for the next Update. Must not be
    /// called from a callback, and a callback must not destroy the client.
    void Update();

    /// Requests started and not yet delivered or cancelled.
    std::size_t PendingCount() const { return _active.size() + _completed.size(); }

private:
    friend class HttpRequest;

    HttpRequest Start(std::string url, const std::string* postBody, std::string contentType,
                      HttpCallback onComplete, HttpRequestOptions options);
    void CollectFinished();
    void DeliverCompleted();
    void Cancel(detail::HttpTransfer& transfer);

    [[maybe_unused]] void* _multi =
        nullptr;  // CURLM*, kept out of this header (the browser has none)
    std::unordered_map<void*, std::shared_ptr<detail::HttpTransfer>> _active;
    std::deque<std::shared_ptr<detail::HttpTransfer>> _completed;
    bool _updating = false;
};

}  // namespace engine
