/*
 * Holds the advert keys and unit ids as private fields that are filled through the field visitor
 * and read through const getters. Callers get references into this object, so they must not
 * outlive it.
 */
#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Configs/AdsUnitsIds.h"

namespace game::Configs {

// The advert SDK keys and unit ids (content/configs/AdsConfig.json).
class AdsConfig {
    ENGINE_TYPE_NAME(AdsConfig)

public:
    const std::string& MAXSdkKey() const { return _maxSdkKey; }
    const std::string& AmazonSdkKeyAndroid() const { return _amazonSdkKeyAndroid; }
    const std::string& AmazonSdkKeyIOS() const { return _amazonSdkKeyIOS; }
    const AdsUnitsIds& AndroidUnitsIds() const { return _androidUnitsIds; }
    const AdsUnitsIds& IOSUnitsIds() const { return _iOSUnitsIds; }
    const AdsUnitsIds& AndroidAmazonUnitsIds() const { return _androidAmazonUnitsIds; }
    const AdsUnitsIds& IOSAmazonUnitsIds() const { return _IOSAmazonUnitsIds; }

    ENGINE_FIELDS(AdsConfig);

private:
    // The values start empty, and a member that the JSON does not name stays so.
    std::string _maxSdkKey;
    std::string _amazonSdkKeyAndroid;
    std::string _amazonSdkKeyIOS;
    // One set for each pairing of platform and network, all of the same form.
    AdsUnitsIds _androidUnitsIds;
    AdsUnitsIds _iOSUnitsIds;
    AdsUnitsIds _androidAmazonUnitsIds;
    AdsUnitsIds _IOSAmazonUnitsIds;
};

}  // namespace game::Configs
