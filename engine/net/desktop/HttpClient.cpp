/*
 * Runs HTTP requests on libcurl's multi interface without blocking the caller. Start validates the
 * arguments, sets up an easy handle and files the transfer in _active; Update lets libcurl work,
 * moves finished transfers to _completed and then runs their callbacks. The libcurl callbacks fill
 * the transfer along the way, and Finish turns the outcome into a response. Client and HttpRequest
 * handle share each transfer, whose client pointer is nulled once there is nothing left to cancel.
 * An easy handle has to leave the multi handle before it is freed, which sets the order of steps
 * in several places.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/net/ApplicationVersion.h"

namespace engine {

namespace detail {

// What libcurl works on for one request. SetOptions and Start give libcurl raw pointers to this
// object, its error buffer, header list and body, so it can be neither copied nor moved and must
// outlive the easy handle.
struct HttpTransfer {
    // Null once the completion was delivered, the request cancelled, or the client destroyed.
    HttpClient* client = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string postBody;
    std::string statusLine;
    // Set by WriteBody so that Finish can tell an oversized body from other write errors.
    bool bodyTooLarge = false;
    bool followRedirects = true;
    // Starts empty, so Finish can see whether libcurl wrote a message and otherwise falls back to
    // curl_easy_strerror.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    HttpResponse response;
    HttpCallback callback;

    HttpTransfer() = default;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer() { ReleaseCurl(); }

    // Only once the easy handle is out of the multi handle.
    void ReleaseCurl() {
        // The easy handle goes first because it still refers to the header list. Nulling both
        // pointers makes a second call, such as the destructor's after Cancel, do nothing.
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (headers != nullptr) {
            curl_slist_free_all(headers);
            headers = nullptr;
        }
    }
};

}  // namespace detail

namespace {

using detail::HttpTransfer;

void InitCurlOnce() {
    // curl_global_init must run once before any other libcurl call and is never undone: other
    // clients may come and go during the run.
    static std::once_flag once;
    // Kept between calls, so after a failed initialisation each later client throws as well
    // instead of using libcurl.
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (result != CURLE_OK) {
        throw std::runtime_error(std::string("HttpClient: libcurl failed to initialise: ") +
                                 curl_easy_strerror(result));
    }
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

// libcurl may call this many times for one response. The limit is inclusive: with room for 10 more
// bytes, a chunk of 10 is stored and a chunk of 11 ends the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<HttpTransfer*>(user);
    const size_t bytes = size * count;
    if (t.response.Body.size() + bytes > HttpClient::MaxBodyBytes) {
        t.bodyTooLarge = true;
        return 0;  // libcurl ends the transfer with CURLE_WRITE_ERROR
    }
    t.response.Body.append(data, bytes);
    return bytes;
}

// libcurl passes one header line per call, without a terminating null. "HTTP/1.1 404 Not Found"
// with its line ending is stored without it, and Finish uses the text as the error. Returning
// anything but the full byte count would abort the transfer.
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<HttpTransfer*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        // Every response of a redirect chain starts with one; the last one is the answer.
        while (!line.empty() &&
               (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
            line.remove_suffix(1);
        }
        t.statusLine = std::string(line);
    }
    return bytes;
}

// A line break would split one entry into several header lines: "A: 1", a break and "B: 2" would
// send B as a header of its own.
void CheckHeaderText(std::string_view text, std::string_view what) {
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        throw std::invalid_argument("HttpClient: the " + std::string(what) + " \"" +
                                    std::string(text) +
                                    "\" holds a line break; pass a single header line.");
    }
}

// Call this once the header list is complete and followRedirects is set, since both are read here.
// The url may go away afterwards because libcurl copies string options, but it keeps the pointers
// into t as they are.
void SetOptions(HttpTransfer& t, const std::string& url, long timeoutMs) {
    static const std::string userAgent = "Snipfall/" + std::string(ApplicationVersion());
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for timeouts, which do not mix well with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same schemes, so a server cannot send the transfer on to a file
    // URL.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, t.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, HttpClient::MaxRedirects);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    // TLS verification (CURLOPT_SSL_VERIFYPEER / VERIFYHOST) keeps libcurl's defaults: on.
}

// Drops the status and any partial body, so a request without a usable answer carries only its
// result and error text.
void Fail(HttpTransfer& t, EHttpResult result, std::string error) {
    t.response.Result = result;
    t.response.StatusCode = 0;
    t.response.Body.clear();
    t.response.Error = std::move(error);
}

// Needs the easy handle still alive to read the status. Unlike Fail, an HTTP error keeps its
// status and body. With redirects off, a 302 becomes a ProtocolError such as "HTTP/1.1 302 Found
// (redirect not followed)"; with them on, only 400 and above count as errors.
void Finish(HttpTransfer& t, CURLcode code) {
    // Checked first, because refusing the body also makes libcurl report a write error, whose text
    // would hide the cause.
    if (t.bodyTooLarge) {
        Fail(t, EHttpResult::ConnectionError,
             "Response body larger than " + std::to_string(HttpClient::MaxBodyBytes) + " bytes");
        return;
    }
    if (code != CURLE_OK) {
        Fail(t, EHttpResult::ConnectionError,
             t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : curl_easy_strerror(code));
        return;
    }
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.response.StatusCode = status;
    const bool unfollowedRedirect = !t.followRedirects && status >= 300 && status < 400;
    if (status >= 400 || unfollowedRedirect) {
        t.response.Result = EHttpResult::ProtocolError;
        t.response.Error = t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine;
        if (unfollowedRedirect) {
            t.response.Error += " (redirect not followed)";
        }
    } else {
        t.response.Result = EHttpResult::Success;
    }
}

}  // namespace

// ---- HttpRequest ----

HttpRequest::~HttpRequest() {
    Cancel();
}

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

// A request that has finished but is not yet delivered can still be cancelled; it then loses its
// response and its callback never runs.
void HttpRequest::Cancel() {
    if (_transfer && _transfer->client != nullptr) {
        _transfer->client->Cancel(*_transfer);
    }
}

// ---- HttpClient ----

HttpClient::HttpClient() {
    InitCurlOnce();
    _multi = curl_multi_init();
    if (_multi == nullptr) {
        throw std::runtime_error("HttpClient: curl_multi_init failed (out of memory?)");
    }
}

HttpClient::~HttpClient() {
    auto active = std::move(_active);
    auto completed = std::move(_completed);
    for (auto& [easy, transfer] : active) {
        curl_multi_remove_handle(Multi(_multi), static_cast<CURL*>(easy));
        transfer->ReleaseCurl();
        Fail(*transfer, EHttpResult::Cancelled, "Request cancelled: the HTTP client was destroyed");
        transfer->client = nullptr;
    }
    for (auto& transfer : completed) {
        transfer->client = nullptr;
    }
    // Callbacks go last: their captures may own handles of other requests, whose Cancel must
    // find those requests already detached from this client.
    for (auto& [easy, transfer] : active) {
        transfer->callback = nullptr;
    }
    for (auto& transfer : completed) {
        transfer->callback = nullptr;
    }
    // Comes last, when no easy handle is attached any more.
    curl_multi_cleanup(Multi(_multi));
}

HttpRequest HttpClient::Get(std::string url, HttpCallback onComplete, HttpRequestOptions options) {
    return Start(std::move(url), nullptr, {}, std::move(onComplete), std::move(options));
}

HttpRequest HttpClient::Post(std::string url, std::string body, std::string contentType,
                             HttpCallback onComplete, HttpRequestOptions options) {
    return Start(std::move(url), &body, std::move(contentType), std::move(onComplete),
                 std::move(options));
}

// Bad arguments throw, while a libcurl failure ends as a completed request with a ConnectionError.
// A null postBody means GET; an empty but non-null one still makes a POST. It points at Post's
// parameter, so it must be copied before this returns.
HttpRequest HttpClient::Start(std::string url, const std::string* postBody, std::string contentType,
                              HttpCallback onComplete, HttpRequestOptions options) {
    if (url.empty()) {
        throw std::invalid_argument("HttpClient: the url is empty; pass an http or https URL.");
    }
    if (options.Timeout.count() <= 0) {
        throw std::invalid_argument("HttpClient: the timeout for " + url +
                                    " is not positive; give the longest wait in milliseconds.");
    }
    for (const std::string& h : options.Headers) {
        CheckHeaderText(h, "header");
    }
    CheckHeaderText(contentType, "content type");

    auto t = std::make_shared<HttpTransfer>();
    t->client = this;
    t->callback = std::move(onComplete);
    t->followRedirects = options.FollowRedirects;
    t->easy = curl_easy_init();
    if (t->easy == nullptr) {
        Fail(*t, EHttpResult::ConnectionError, "curl_easy_init failed (out of memory?)");
        _completed.push_back(t);  // delivered by the next Update, like every other ending
        return HttpRequest(t);
    }
    for (const std::string& h : options.Headers) {
        t->headers = curl_slist_append(t->headers, h.c_str());
    }
    if (postBody != nullptr) {
        t->postBody = *postBody;
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + contentType).c_str());
        // Without this, libcurl waits for "100 Continue" before sending larger bodies.
        t->headers = curl_slist_append(t->headers, "Expect:");
    }
    SetOptions(*t, url, static_cast<long>(options.Timeout.count()));
    if (postBody != nullptr) {
        // libcurl does not copy this data, which is why the body lives in the transfer. The
        // explicit size below lets the body contain null bytes.
        curl_easy_setopt(t->easy, CURLOPT_POSTFIELDS, t->postBody.data());
        curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(t->postBody.size()));
    }
    const CURLMcode added = curl_multi_add_handle(Multi(_multi), t->easy);
    if (added != CURLM_OK) {
        t->ReleaseCurl();
        Fail(*t, EHttpResult::ConnectionError,
             std::string("curl_multi_add_handle failed: ") + curl_multi_strerror(added));
        _completed.push_back(t);
        return HttpRequest(t);
    }
    // Keyed by the easy handle, because CollectFinished gets that from libcurl's message and looks
    // the transfer up by it.
    _active.emplace(t->easy, t);
    return HttpRequest(t);
}

void HttpClient::Update() {
    if (_updating) {
        throw std::logic_error(
            "HttpClient::Update was called from a completion callback; completions already run "
            "inside Update, so start new requests there and let the next frame's Update run.");
    }
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_updating};
    _updating = true;
    if (!_active.empty()) {
        int running = 0;
        // Does the work that is possible now without waiting, so transfers advance only as Update
        // is called.
        const CURLMcode rc = curl_multi_perform(Multi(_multi), &running);
        if (rc != CURLM_OK) {
            Log::Error(std::string("HttpClient: curl_multi_perform failed: ") +
                       curl_multi_strerror(rc));
        }
        CollectFinished();
    }
    // Runs even with nothing active, as Start may have queued a request that failed during setup.
    DeliverCompleted();
}

void HttpClient::CollectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(_multi), &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        const auto it = _active.find(msg->easy_handle);
        if (it == _active.end()) {
            continue;  // cancelled earlier in this frame
        }
        std::shared_ptr<HttpTransfer> t = it->second;
        const CURLcode code = msg->data.result;  // read before the handle goes
        _active.erase(it);
        // The order matters: Finish reads the status from the easy handle, which must then leave
        // the multi handle before ReleaseCurl frees it.
        Finish(*t, code);
        curl_multi_remove_handle(Multi(_multi), t->easy);
        t->ReleaseCurl();
        _completed.push_back(std::move(t));
    }
}

void HttpClient::DeliverCompleted() {
    // One at a time from the front: a throwing callback leaves the rest queued, and a callback
    // may start or cancel other requests.
    while (!_completed.empty()) {
        std::shared_ptr<HttpTransfer> t = std::move(_completed.front());
        _completed.pop_front();
        t->client = nullptr;
        // Moved into a local so that the captures are freed at the end of this round, even if a
        // handle keeps the transfer alive much longer.
        HttpCallback callback = std::move(t->callback);
        t->callback = nullptr;
        if (callback) {
            callback(t->response);
        }
    }
}

// Covers both stages of a live request: an active one still has its easy handle, while a finished
// one has none and waits in _completed. The callback is dropped without being called.
void HttpClient::Cancel(HttpTransfer& transfer) {
    if (transfer.easy != nullptr) {
        // Looked up before ReleaseCurl, which nulls the key.
        const auto it = _active.find(transfer.easy);
        curl_multi_remove_handle(Multi(_multi), transfer.easy);
        transfer.ReleaseCurl();
        if (it != _active.end()) {
            _active.erase(it);  // may drop the last owner but one: the handle still holds it
        }
    }
    for (auto it = _completed.begin(); it != _completed.end(); ++it) {
        if (it->get() == &transfer) {
            _completed.erase(it);
            break;
        }
    }
    Fail(transfer, EHttpResult::Cancelled, "Request cancelled");
    // Nulled before the callback goes: a capture may own a handle to this same request, whose
    // Cancel then stops at once.
    transfer.client = nullptr;
    transfer.callback = nullptr;
}

}  // namespace engine
