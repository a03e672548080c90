#pragma once
// The product-analytics client: every event goes to the local event log (client "product", no
// status) and, when the uploader runs, on to the upload endpoint with the key given to Init.

#include <string>

#include "game/services/AnalyticsEventLog.h"
#include "game/services/AnalyticsUploader.h"
#include "game/services/IProductAnalyticsClient.h"
#include "kit/di/Deps.h"

namespace game {

class ProductAnalyticsClient : public IProductAnalyticsClient {
public:
    static constexpr const char* CLIENT_NAME = "product";

    using Inject = kit::di::Deps<AnalyticsEventLog&, kit::di::Optional<AnalyticsUploader>>;
    using Interfaces = kit::di::Interfaces<IProductAnalyticsClient>;

    /// log (not owned) must outlive this; uploader may be null (nothing is uploaded).
    ProductAnalyticsClient(AnalyticsEventLog& log, AnalyticsUploader* uploader)
        : _log(log), _uploader(uploader) {}

    /// A second Init replaces the key. An empty key keeps events local, with a warning.
    void Init(const std::string& apiKey) override;
    void SetLogging(bool verbose) override { _verbose = verbose; }
    void LogEvent(const std::string& name) override;
    /// The log line names the parameters after the event ("Event: undo level=3 cuts=1"); the
    /// event log keeps the name, as for every event.
    void LogEventWithParameters(const std::string& name,
                                const IAnalyticsService::Parameters& parameters) override;
    bool IsInitialized() const override { return _initialized; }

private:
    AnalyticsEventLog& _log;
    AnalyticsUploader* _uploader = nullptr;
    bool _initialized = false;
    bool _verbose = false;
};

}  // namespace game
