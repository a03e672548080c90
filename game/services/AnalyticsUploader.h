#pragma once
// Posts the analytics log to the upload endpoint in batches, when one is set. The log stays the
// record: the uploader only remembers how far it got (a byte offset in a file beside the log,
// replaced atomically after each accepted batch), so events recorded while offline or before a
// crash go out later, and a batch is posted again only when its answer never came.
//
// A batch is a JSON array of up to MAX_BATCH_EVENTS log objects, sent as application/json with
// the API key in the API_KEY_HEADER header. Any failure (no connection, a status of 400 or
// above, a redirect, which is never followed so the key reaches no other host) is retried with
// doubling delays from FIRST_RETRY_DELAY up to MAX_RETRY_DELAY seconds. Nothing is sent before the
// product-analytics client hands over its key. The key and the endpoint never appear in a log line.
// Transfers run on the HTTP client's multi interface, so the main thread only reads the unsent tail
// of the log and never waits for the network.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "game/services/AnalyticsEventLog.h"
#include "game/services/AnalyticsSettings.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/rx/Disposable.h"
#include "kit/rx/FrameScheduler.h"

namespace game {

class AnalyticsUploader : public kit::di::IInitializable, public kit::di::IDisposable {
public:
    static constexpr std::size_t MAX_BATCH_EVENTS = 100;
    /// Seconds before the first retry; each further failure doubles it.
    static constexpr double FIRST_RETRY_DELAY = 2.0;
    /// Seconds; the longest wait between two tries.
    static constexpr double MAX_RETRY_DELAY = 300.0;
    static constexpr std::string_view CURSOR_FILE_NAME = "analytics-events.sent";
    static constexpr std::string_view API_KEY_HEADER = "X-Api-Key";

    using Inject = kit::di::Deps<AnalyticsEventLog&, engine::HttpClient&, kit::rx::FrameScheduler&,
                                 AnalyticsSettings>;
    using Interfaces = kit::di::Interfaces<kit::di::IInitializable, kit::di::IDisposable>;

    /// log, http and scheduler (not owned) must outlive this.
    AnalyticsUploader(AnalyticsEventLog& log, engine::HttpClient& http,
                      kit::rx::FrameScheduler& scheduler, AnalyticsSettings settings);

    /// Takes its hooks off the log, which may outlive it.
    ~AnalyticsUploader() override;
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    /// Reads how far earlier runs got and starts sending what is left.
    void Initialize() override;
    /// Stops: the transfer in flight is cancelled (and posted again by a later run).
    void Dispose() override;

    /// The key sent with every batch; sending starts once it is not empty.
    void SetApiKey(std::string apiKey);
    /// Whether an endpoint is set.
    bool IsEnabled() const { return !_settings.UploadEndpoint.empty(); }
    /// Bytes of the log already accepted by the endpoint.
    std::uint64_t SentOffset() const { return _sentOffset; }
    /// Failed tries since the last accepted batch.
    int FailedAttempts() const { return _failedAttempts; }
    /// The wait after the given number of failed tries, in seconds.
    static double RetryDelay(int failedAttempts);

private:
    struct Batch {
        std::string Body;
        std::size_t Events = 0;
        std::uint64_t Bytes = 0;  // complete lines taken from the log, skipped ones included
    };

    void TrySend();
    Batch NextBatch() const;
    void OnResponse(const engine::HttpResponse& response, const Batch& batch);
    void Advance(std::uint64_t bytes);
    void StoreSentOffset();
    bool BeforeRotation(std::uint64_t dropped, bool forced);
    void AfterRotation(bool rotated, std::uint64_t dropped);
    void ReadSentOffset();

    AnalyticsEventLog& _log;
    engine::HttpClient& _http;
    kit::rx::FrameScheduler& _scheduler;
    AnalyticsSettings _settings;
    std::filesystem::path _cursorFile;
    std::string _apiKey;
    std::uint64_t _sentOffset = 0;
    std::uint64_t _droppedFromOffset = 0;  // between the two rotation hooks
    int _failedAttempts = 0;
    bool _started = false;
    bool _disposed = false;
    engine::HttpRequest _request;
    kit::rx::Disposable _retry;
    kit::rx::Disposable _appended;
};

}  // namespace game
