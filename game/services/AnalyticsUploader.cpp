/*
 * Sends the unsent tail of the event log to an HTTP endpoint, one batch at a time. Start, a new
 * key, an append, an accepted batch and an elapsed retry timer all lead to TrySend, which does
 * nothing while a request or a retry wait is pending. NextBatch cuts whole lines from the log at
 * _sentOffset, and OnResponse either advances that offset or sets the timer. The rotation hooks
 * shift the same offset when the log drops its older file, so it keeps pointing at the same event.
 */
#include "game/services/AnalyticsUploader.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/IFileSystem.h"
#include "engine/storage/WriteFileAtomically.h"

namespace game {

AnalyticsUploader::AnalyticsUploader(AnalyticsEventLog& log, engine::HttpClient& http,
                                     kit::rx::FrameScheduler& scheduler, AnalyticsSettings settings)
    : _log(log),
      _http(http),
      _scheduler(scheduler),
      _settings(std::move(settings)),
      _cursorFile(log.Folder().Join(CURSOR_FILE_NAME)) {}

void AnalyticsUploader::Initialize() {
    // With no endpoint the hooks are never installed, so this object never holds a rotation back.
    if (!IsEnabled() || _started) {
        return;
    }
    _started = true;
    // The offset must be loaded before the hooks and TrySend below, which both work from it.
    ReadSentOffset();
    _log.SetRotationHooks(
        [this](std::uint64_t dropped, bool forced) { return BeforeRotation(dropped, forced); },
        [this](bool rotated, std::uint64_t dropped) { AfterRotation(rotated, dropped); });
    _appended = _log.Appended().Subscribe([this] { TrySend(); });
    TrySend();
}

AnalyticsUploader::~AnalyticsUploader() {
    // The hooks capture this, so they must not stay in the log after destruction. An instance that
    // never started installed none and leaves the log's hooks alone.
    if (_started && !_disposed) {
        _log.SetRotationHooks({}, {});
    }
}

void AnalyticsUploader::Dispose() {
    if (_started && !_disposed) {
        _log.SetRotationHooks({}, {});
    }
    // From here on TrySend returns at once, even if a later SetApiKey calls it.
    _disposed = true;
    _appended.Dispose();
    _retry.Dispose();
    _request.Cancel();
}

void AnalyticsUploader::SetApiKey(std::string apiKey) {
    _apiKey = std::move(apiKey);
    TrySend();
}

// Gives 2 s after one failure, 4 s after two and 256 s after eight; the ninth doubling step
// reaches 512 and is capped to 300. A count of zero or less also gives 2 s.
double AnalyticsUploader::RetryDelay(int failedAttempts) {
    double delay = FIRST_RETRY_DELAY;
    for (int i = 1; i < failedAttempts && delay < MAX_RETRY_DELAY; ++i) {
        delay *= 2.0;
    }
    return std::min(delay, MAX_RETRY_DELAY);
}

void AnalyticsUploader::TrySend() {
    const bool inFlight = _request.IsValid() && !_request.IsDone();
    const bool waiting = !_retry.IsDisposed();
    if (!_started || _disposed || _apiKey.empty() || inFlight || waiting) {
        return;
    }
    Batch batch = NextBatch();
    // Without this loop a tail of damaged lines would yield an empty batch each time and block the
    // events behind it.
    while (batch.Bytes > 0 && batch.Events == 0) {
        Advance(batch.Bytes);  // nothing but damaged lines: step over them
        batch = NextBatch();
    }
    if (batch.Events == 0) {
        return;
    }
    engine::HttpRequestOptions options;
    options.Headers.push_back(std::string(API_KEY_HEADER) + ": " + _apiKey);
    // libcurl would send the key on to whatever host a redirect names; a moved endpoint is a
    // failed try (retried later, the events kept) until the settings name the new one.
    options.FollowRedirects = false;
    // Copied out first because the call below moves batch into the callback, and argument
    // evaluation order is not fixed.
    std::string body = batch.Body;
    _request = _http.Post(
        _settings.UploadEndpoint, std::move(body), "application/json",
        [this, batch = std::move(batch)](const engine::HttpResponse& response) {
            OnResponse(response, batch);
        },
        std::move(options));
}

// Bytes counts every complete line consumed, Events only those that parsed. A good line of 60
// bytes, a damaged one of 10 and an unfinished 20 give Bytes 70 and Events 1.
AnalyticsUploader::Batch AnalyticsUploader::NextBatch() const {
    const std::string tail = _log.ReadFrom(_sentOffset);
    Batch batch;
    nlohmann::json events = nlohmann::json::array();
    std::size_t start = 0;
    // Only complete lines: the last one may still be cut short by a crash.
    for (std::size_t end = tail.find('\n');
         end != std::string::npos && batch.Events < MAX_BATCH_EVENTS;
         end = tail.find('\n', start)) {
        const std::string_view line(tail.data() + start, end - start);
        start = end + 1;
        batch.Bytes = start;
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded() || !event.is_object()) {
            engine::Log::Warning("[AnalyticsUploader] Skipped a damaged line of the event log");
            continue;
        }
        events.push_back(std::move(event));
        ++batch.Events;
    }
    batch.Body = events.dump();
    return batch;
}

void AnalyticsUploader::OnResponse(const engine::HttpResponse& response, const Batch& batch) {
    if (response.IsSuccess()) {
        _failedAttempts = 0;
        Advance(batch.Bytes);
        TrySend();
        return;
    }
    ++_failedAttempts;
    const double delay = RetryDelay(_failedAttempts);
    // The error text is the engine's status line or connection error; it carries neither the
    // endpoint's query nor any header.
    engine::Log::Warning("[AnalyticsUploader] Sending " + std::to_string(batch.Events) +
                         " events failed (" + response.Error + "); next try in " +
                         std::to_string(static_cast<int>(delay)) + " s");
    _retry = _scheduler.Timer(delay).Subscribe([this] {
        // TrySend treats an undisposed _retry as a wait in progress, so it must be released first.
        _retry.Dispose();
        TrySend();
    });
}

bool AnalyticsUploader::BeforeRotation(std::uint64_t dropped, bool forced) {
    // With 1000 bytes to drop, an offset of 700 refuses an unforced rotation, while 1200 allows it
    // and becomes 200. Forced at 700, the offset becomes 0.
    if (_sentOffset < dropped && !forced) {
        return false;  // the older file still holds events the endpoint has not accepted
    }
    if (_sentOffset < dropped) {
        engine::Log::Warning("[AnalyticsUploader] The event log outgrew its bound before " +
                             std::to_string(dropped - _sentOffset) +
                             " bytes of events were sent; they are dropped");
    }
    // Lowered and stored before the rename: a crash between the two posts some events again
    // instead of skipping any.
    _droppedFromOffset = std::min(_sentOffset, dropped);
    _sentOffset -= _droppedFromOffset;
    StoreSentOffset();
    return true;
}

void AnalyticsUploader::AfterRotation(bool rotated, std::uint64_t) {
    if (!rotated) {
        // Adds back exactly what BeforeRotation took off, which is less than the dropped size when
        // a forced rotation met unsent events.
        _sentOffset += _droppedFromOffset;
        StoreSentOffset();
    }
    _droppedFromOffset = 0;
}

void AnalyticsUploader::Advance(std::uint64_t bytes) {
    _sentOffset += bytes;
    StoreSentOffset();
}

void AnalyticsUploader::StoreSentOffset() {
    const std::string text = std::to_string(_sentOffset);
    try {
        engine::WriteFileAtomically(_log.Folder().FileSystem(), _cursorFile, engine::AsBytes(text));
    } catch (const std::exception& e) {
        // Memory stays right for this run; a later run may post these events a second time.
        engine::Log::Error("[AnalyticsUploader] Cannot record the upload progress: " +
                           std::string(e.what()));
    }
}

void AnalyticsUploader::ReadSentOffset() {
    // Each early return below leaves this zero, which means sending from the start of the log.
    _sentOffset = 0;
    engine::IFileSystem& fs = _log.Folder().FileSystem();
    if (!fs.Exists(_cursorFile)) {
        return;
    }
    std::string text;
    try {
        text = engine::ToText(fs.ReadAllBytes(_cursorFile));
    } catch (const std::exception& e) {
        engine::Log::Warning(
            "[AnalyticsUploader] Cannot read the upload progress, sending the "
            "whole log again: " +
            std::string(e.what()));
        return;
    }
    std::uint64_t offset = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), offset);
    // The whole text must be one decimal number, so an empty file or trailing characters are
    // rejected. An offset equal to the log size is valid and means everything was sent; a larger
    // one would hide new events until the log grew past it.
    if (error != std::errc{} || end != text.data() + text.size() || offset > _log.Size()) {
        engine::Log::Warning(
            "[AnalyticsUploader] The upload progress does not match the event log; sending the "
            "whole log again");
        return;
    }
    _sentOffset = offset;
}

}  // namespace game
