#pragma once
// Settings of the analytics clients, supplied with the game's data rather than written into the
// program. The API key is not here: it comes with the scene that starts the product-analytics
// client (AnalyticsInstaller's apiKey, TestInit's apiKey).

#include <string>

#include "engine/storage/JsonRecord.h"

namespace game {

struct AnalyticsSettings {
    /// Where batches of events are posted (an http or https URL); empty, the default, keeps
    /// every event in the local log only.
    std::string UploadEndpoint;

    static void Describe(engine::JsonRecord<AnalyticsSettings>& r) {
        r.Member("UploadEndpoint", &AnalyticsSettings::UploadEndpoint);
    }
};

}  // namespace game
