/*
 * Reads the needs configuration from the remote config service and turns it into typed records.
 * ParseConfig picks the drain key by subscription state and sends both records through ReadRecord,
 * which falls back to the defaults asset and then to an empty record. Failures reported as
 * standard exceptions are logged and replaced by a fallback, so one bad value does not cost the
 * others.
 */
#include "game/Properties/PropertyDataParser.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/JsonCodec.h"

namespace game::Properties {

// The subscription service and the defaults may be null, but the remote config is used without a
// check.
PropertyDataParser::PropertyDataParser(
    std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> remoteConfig,
    std::shared_ptr<OffersSystem::ISubscriptionService> subscriptionService,
    std::shared_ptr<Configs::RemoteConfigDefaults> defaults)
    : _remoteConfig(std::move(remoteConfig)),
      _subscriptionService(std::move(subscriptionService)),
      _defaults(std::move(defaults)) {}

template <class T>
T PropertyDataParser::ReadRecord(std::string_view key, const Configs::RawJsonValue* fallback) const {
    try {
        const std::string text = _remoteConfig->GetValue(key).StringValue();
        // A blank value is thrown as an error so that it takes the same path as text that does not
        // decode.
        if (engine::JsonCodec::IsBlank(text)) {
            throw std::runtime_error("no value");
        }
        return engine::JsonCodec::Decode<T>(text);
    } catch (const std::exception& error) {
        engine::Log::Error(
            "PropertyDataParser: \"{0}\" does not decode ({1}); the defaults asset's record is used",
            std::string(key), std::string(error.what()));
    }
    T record{};
    if (fallback) {
        try {
            engine::JsonCodec::FromJson(fallback->Json, record);
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "PropertyDataParser: defaults of " + std::string(key));
            // A failed decode may have filled some fields already; the reset avoids returning a
            // half-read record.
            record = T{};
        }
    }
    return record;
}

PropertyConfigParsedResult PropertyDataParser::ParseConfig() const {
    // Without a subscription service the player counts as not subscribed.
    const bool subscribed =
        _subscriptionService && _subscriptionService->SubscriptionStateObservable().Value();
    const std::string_view drainKey = subscribed ? VIP_DRAIN_KEY : DRAIN_KEY;
    engine::Log::Info("PropertyDataParser: drain key {0}", std::string(drainKey));

    PropertyConfigParsedResult result;
    const Configs::RawJsonValue* drainFallback = nullptr;
    const Configs::RawJsonValue* initialFallback = nullptr;
    if (_defaults) {
        // Follows the same flag as the key, so a subscriber's failed read does not fall back to
        // the ordinary drain times.
        drainFallback =
            subscribed ? &_defaults->vipPropertyDrainDurationData : &_defaults->propertyDrainDurationData;
        initialFallback = &_defaults->initialPropertyData;
    }
    result.PropertyDrainDurationData = ReadRecord<PropertyDrainDurationData>(drainKey, drainFallback);
    result.InitialPropertyData = ReadRecord<InitialPropertyData>(INITIAL_KEY, initialFallback);
    // On failure the flag keeps its initial false.
    try {
        result.isAutoSleepOnExit = _remoteConfig->GetValue(AUTO_SLEEP_KEY).BoolValue();
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "PropertyDataParser: isAutoSleepOnExit");
    }
    return result;
}

// Has no defaults to fall back on: a value that does not decode gives an empty list.
std::vector<PropertyModificationData> PropertyDataParser::ReadSleepBySecondImpact(
    Core::Services::RemoteConfig::IRemoteConfigService& remoteConfig) {
    try {
        return remoteConfig.GetValue<std::vector<PropertyModificationData>>(SLEEP_IMPACT_KEY);
    } catch (const std::exception& error) {
        engine::Log::Error("PropertyDataParser: \"sleepBySecondImpact\" does not decode: {0}",
                           std::string(error.what()));
        return {};
    }
}

}  // namespace game::Properties
