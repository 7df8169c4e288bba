/*
 * Turns remote configuration values into the settings of the needs. ParseConfig picks the keys and
 * the matching defaults, and ReadRecord tries the remote text, then the default, then a
 * value-initialised record. Failures derived from std::exception are logged here and do not reach
 * the caller, so one bad value does not cost the others.
 */
#include "game/Care/Properties/PropertyDataParser.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/JsonCodec.h"

namespace game::Properties {

PropertyDataParser::PropertyDataParser(
    std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> remoteConfig,
    std::shared_ptr<OffersSystem::ISubscriptionService> subscriptionService,
    std::shared_ptr<Configs::RemoteConfigDefaults> defaults)
    : _remoteConfig(std::move(remoteConfig)),
      _subscriptionService(std::move(subscriptionService)),
      _defaults(std::move(defaults)) {}

using Core::Services::RemoteConfig::RemoteKey;
using Core::Services::RemoteConfig::RemoteKeys;

template <class T>
T PropertyDataParser::ReadRecord(const RemoteKey<std::string>& key,
                                 const Configs::RawJsonValue* fallback) const {
    try {
        const std::string text = _remoteConfig->Get(key);
        if (engine::JsonCodec::IsBlank(text)) {
            // Thrown only to reach the catch below, so a blank value takes the same logged
            // fallback as malformed JSON.
            throw std::runtime_error("no value");
        }
        return engine::JsonCodec::Decode<T>(text, engine::JsonCodec::Origin::Outside);
    } catch (const std::exception& error) {
        engine::Log::Error(
            "PropertyDataParser: \"{0}\" does not decode ({1}); the defaults asset's record is used",
            std::string(key.Name()), std::string(error.what()));
    }
    T record{};
    if (fallback) {
        try {
            engine::JsonCodec::FromJson(fallback->Json, record);
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "PropertyDataParser: defaults of " + std::string(key.Name()));
            // FromJson fills the record in place, so a throw midway may leave some fields set;
            // starting again avoids a mix of read and initial values.
            record = T{};
        }
    }
    return record;
}

PropertyConfigParsedResult PropertyDataParser::ParseConfig() const {
    // Without a subscription service the player counts as not subscribed. The state is read once,
    // so the drain key and its fallback belong to the same case, and a later change shows only in
    // another ParseConfig call.
    const bool subscribed =
        _subscriptionService && _subscriptionService->SubscriptionStateObservable().Value();
    const RemoteKey<std::string>& drainKey =
        subscribed ? RemoteKeys::VipPropertyDrainDuration : RemoteKeys::PropertyDrainDuration;
    engine::Log::Info("PropertyDataParser: drain key {0}", std::string(drainKey.Name()));

    PropertyConfigParsedResult result;
    // These point into the defaults object, which the parser's shared pointer keeps alive during
    // the reads; null tells ReadRecord that there is no default.
    const Configs::RawJsonValue* drainFallback = nullptr;
    const Configs::RawJsonValue* initialFallback = nullptr;
    if (_defaults) {
        drainFallback =
            subscribed ? &_defaults->vipPropertyDrainDurationData : &_defaults->propertyDrainDurationData;
        initialFallback = &_defaults->initialPropertyData;
    }
    result.PropertyDrainDurationData = ReadRecord<PropertyDrainDurationData>(drainKey, drainFallback);
    result.InitialPropertyData =
        ReadRecord<InitialPropertyData>(RemoteKeys::InitialProperty, initialFallback);
    try {
        // If this throws, the flag keeps its initial false and the two records already read are
        // still returned.
        result.isAutoSleepOnExit = _remoteConfig->Get(RemoteKeys::IsAutoSleepOnExit);
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "PropertyDataParser: isAutoSleepOnExit");
    }
    return result;
}

std::vector<PropertyModificationData> PropertyDataParser::ReadSleepBySecondImpact(
    Core::Services::RemoteConfig::IRemoteConfigService& remoteConfig) {
    try {
        const std::string text = remoteConfig.Get(RemoteKeys::SleepBySecondImpact);
        if (engine::JsonCodec::IsBlank(text)) {
            // Blank is an ordinary value here and means no impacts, so unlike in ReadRecord
            // nothing is logged.
            return {};
        }
        return engine::JsonCodec::Decode<std::vector<PropertyModificationData>>(
            text, engine::JsonCodec::Origin::Outside);
    } catch (const std::exception& error) {
        engine::Log::Error("PropertyDataParser: \"sleepBySecondImpact\" does not decode: {0}",
                           std::string(error.what()));
        return {};
    }
}

}  // namespace game::Properties
