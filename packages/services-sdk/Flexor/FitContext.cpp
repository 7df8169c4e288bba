/*
 * Merges the SDK's device and user properties into one table and copies the event counters, giving
 * the condition checks a single set of inputs.
 */
#include "packages/services-sdk/Flexor/FitContext.h"

#include "packages/services-sdk/Core/DeviceProperties/DeviceProps.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "packages/services-sdk/Core/UserProperties/UserProps.h"

namespace game::OrbexSdk::Flexor {

FitContext FitContext::FromSdk() {
    FitContext context;
    engine::JsonValue device = Core::Orbex::DeviceProps().GetPropsDictionary();
    for (auto& [name, value] : device.AsObject()) {
        context.Properties.insert_or_assign(name, std::move(value));
    }
    const Core::UserProperties::UserProps& user = Core::Orbex::UserProps();
    if (const auto* properties = user.UserProperties()) {
        for (const auto& [name, value] : *properties) {
            // Must run after the device loop: for a name that stands in both tables, the user's
            // value replaces the device's.
            context.Properties.insert_or_assign(name, value);
        }
    }
    if (const auto* counters = user.EventCounters()) {
        context.EventCounters = *counters;
    }
    return context;
}

}  // namespace game::OrbexSdk::Flexor
