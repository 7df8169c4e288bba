#pragma once

#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/json/JsonValue.h"
#include "vendors/attribution/AttributionSimulationSettings.h"
#include "vendors/attribution/IConversionListener.h"

namespace vendors::attribution {

// The install-attribution SDK, simulated. One is current at a time (constructing one makes it current;
// destroying it restores the previous one). Its user id and launch count are kept in
// "attribution-simulation.json" in the data folder; everything it is told is appended to
// "attribution-events.jsonl" there, one JSON object per line, with the developer key masked.
class AttributionSdk {
public:
    // dataFolder: empty uses the application's persistent data path.
    explicit AttributionSdk(AttributionSimulationSettings settings = {}, std::string dataFolder = {});
    ~AttributionSdk();
    AttributionSdk(const AttributionSdk&) = delete;
    AttributionSdk& operator=(const AttributionSdk&) = delete;

    static AttributionSdk* Current();
    AttributionSimulationSettings& Settings();

    // The listener is held weakly.
    void InitSdk(const std::string& devKey, const std::string& appId,
                 std::shared_ptr<IConversionListener> listener);
    void AnonymizeUser(bool anonymize);
    // Starts the SDK: the conversion data (or its failure) reaches the listener after the settings' delay.
    void StartSdk();
    void SetCustomerUserId(const std::string& userId);
    void SendEvent(const std::string& name, const tsl::ordered_map<std::string, std::string>& values);
    // The SDK's id of this installation.
    std::string GetAttributionUserId() const;

    // The callbacks' JSON text as a table (a JSON object); throws engine::JsonError when it is not one.
    static engine::JsonValue CallbackStringToTable(const std::string& json);

    std::string EventsFilePath() const;

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
    AttributionSdk* _previous = nullptr;
};

}  // namespace vendors::attribution
