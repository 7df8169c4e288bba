/*
 * Copies language and country from the device facts, throwing before either is changed when there
 * are none. Only the language is lower-cased; the country keeps the case the platform gives.
 */
#include "packages/services-sdk/Core/DeviceProperties/Providers/LocalePropsProvider.h"

#include <stdexcept>

#include "engine/core/Text.h"
#include "vendors/device/DeviceFacts.h"

namespace game::OrbexSdk::Core::DeviceProperties::Providers {

void LocalePropsProvider::CollectProps() {
    vendors::device::DeviceFacts* facts = vendors::device::DeviceFacts::Current();
    if (!facts) {
        throw std::runtime_error("The device facts are not available");
    }
    _localeCode = engine::ToLowerAscii(facts->LanguageCode());
    _countryCode = facts->CountryCode();
}

}  // namespace game::OrbexSdk::Core::DeviceProperties::Providers
