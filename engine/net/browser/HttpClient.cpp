/*
 * Accepts requests without sending them and fails them later along the normal completion path.
 * Start files a shared transfer in _active; Update moves what is there to _completed with an error
 * set, then runs the callbacks one at a time. The transfer is shared between the client's
 * containers and the HttpRequest handle, and its client pointer tells the handle whether there is
 * still something to cancel. Callbacks run only inside Update, so a request stays unfinished until
 * that is called.
 */
#include "engine/net/HttpClient.h"

#include <stdexcept>
#include <utility>

namespace engine {

// The browser build's client: the same contract as the desktop's, but every request ends as a
// ConnectionError in the first Update after it started. The game's scopes make no request by
// default, so nothing is lost today; a transport over the browser's fetch would go here.
inline constexpr const char* BrowserHttpError = "HTTP is not available in the browser build";

namespace detail {

struct HttpTransfer {
    // Null once the completion was delivered, the request cancelled, or the client destroyed.
    HttpClient* client = nullptr;
    HttpResponse response;
    HttpCallback callback;
};

}  // namespace detail

using detail::HttpTransfer;

// ---- HttpRequest ----

HttpRequest::~HttpRequest() {
    Cancel();
}

// Assigning over a handle cancels the request it held, so reusing one handle drops the earlier
// request. The self check keeps a self-assignment from cancelling a live request.
HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        Cancel();
        _transfer = std::move(other._transfer);
    }
    return *this;
}

bool HttpRequest::IsDone() const {
    return _transfer && _transfer->response.IsDone();
}

const HttpResponse& HttpRequest::Response() const {
    if (!_transfer) {
        throw std::logic_error(
            "HttpRequest::Response: the handle is empty (default-made, moved from or detached); "
            "read the response through the handle Get or Post returned.");
    }
    return _transfer->response;
}

void HttpRequest::Cancel() {
    if (_transfer && _transfer->client != nullptr) {
        _transfer->client->Cancel(*_transfer);
    }
}

// ---- HttpClient ----

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    auto active = std::move(_active);
    auto completed = std::move(_completed);
    for (auto& [key, transfer] : active) {
        transfer->response.Result = EHttpResult::Cancelled;
        transfer->response.Error = "Request cancelled: the HTTP client was destroyed";
        transfer->client = nullptr;
    }
    // A completed transfer keeps the result it already has; only its callback is dropped.
    for (auto& transfer : completed) {
        transfer->client = nullptr;
    }
    // Callbacks go last: their captures may own handles of other requests.
    for (auto& [key, transfer] : active) {
        transfer->callback = nullptr;
    }
    for (auto& transfer : completed) {
        transfer->callback = nullptr;
    }
}

HttpRequest HttpClient::Get(std::string url, HttpCallback onComplete, HttpRequestOptions options) {
    return Start(std::move(url), nullptr, {}, std::move(onComplete), std::move(options));
}

HttpRequest HttpClient::Post(std::string url, std::string body, std::string contentType,
                             HttpCallback onComplete, HttpRequestOptions options) {
    return Start(std::move(url), &body, std::move(contentType), std::move(onComplete),
                 std::move(options));
}

// The body and content type are unnamed because nothing is sent, but a bad URL or timeout still
// throws before a transfer exists.
HttpRequest HttpClient::Start(std::string url, const std::string*, std::string,
                              HttpCallback onComplete, HttpRequestOptions options) {
    if (url.empty()) {
        throw std::invalid_argument("HttpClient: the url is empty; pass an http or https URL.");
    }
    if (options.Timeout.count() <= 0) {
        throw std::invalid_argument("HttpClient: the timeout for " + url +
                                    " is not positive; give the longest wait in milliseconds.");
    }
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->client = this;
    transfer->callback = std::move(onComplete);
    _active.emplace(transfer.get(), transfer);
    return HttpRequest(transfer);
}

void HttpClient::Update() {
    if (_updating) {
        throw std::logic_error(
            "HttpClient::Update was called from a completion callback; completions already run "
            "inside Update, so start new requests there and let the next frame's Update run.");
    }
    // Guard is made only after the nested-call check, so a nested Update throws without clearing
    // the outer call's flag. It resets the flag even when a callback throws; otherwise every later
    // Update would throw too.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_updating};
    _updating = true;
    CollectFinished();
    DeliverCompleted();
}

// A request started from a callback enters _active after this pass, so it fails in the next Update
// and cannot keep DeliverCompleted looping.
void HttpClient::CollectFinished() {
    for (auto& [key, transfer] : _active) {
        transfer->response.Result = EHttpResult::ConnectionError;
        transfer->response.StatusCode = 0;
        transfer->response.Error = BrowserHttpError;
        _completed.push_back(transfer);
    }
    _active.clear();
}

void HttpClient::DeliverCompleted() {
    while (!_completed.empty()) {
        std::shared_ptr<HttpTransfer> t = std::move(_completed.front());
        _completed.pop_front();
        // With client null, a handle cancelled or destroyed inside the callback leaves the
        // response alone, and the local t keeps that response alive if the handle goes.
        t->client = nullptr;
        HttpCallback callback = std::move(t->callback);
        t->callback = nullptr;
        if (callback) {
            callback(t->response);
        }
    }
}

void HttpClient::Cancel(HttpTransfer& transfer) {
    _active.erase(&transfer);
    for (auto it = _completed.begin(); it != _completed.end(); ++it) {
        if (it->get() == &transfer) {
            _completed.erase(it);
            break;
        }
    }
    transfer.response.Result = EHttpResult::Cancelled;
    transfer.response.Error = "Request cancelled";
    transfer.client = nullptr;
    // Cleared last, because destroying the captures can destroy other handles and re-enter Cancel;
    // by now this transfer is out of both containers.
    transfer.callback = nullptr;
}

}  // namespace engine
