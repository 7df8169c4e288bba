/*
 * Turns queued entries into the two upload bodies and posts them through one request wrapper
 * shared by both endpoints. The constructor sets the base URL and the bearer header once, so later
 * uploads carry the settings and token of that moment. TryCollectEvents and TryCollectUserProps
 * build the whole body before they return a task, so the caller's vector has to live only for the
 * call. The bodies read the current device properties each time, and all of them start with the
 * same default members.
 */
#include "packages/services-sdk/Tallix/TallixApi.h"

#include <optional>

#include "engine/core/Log.h"

#include "packages/services-sdk/Core/DeviceProperties/DeviceProps.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"

namespace game::OrbexSdk::Tallix {

namespace {

engine::JsonValue OrNull(const std::optional<std::string>& value) {
    return value ? engine::JsonValue(*value) : engine::JsonValue();
}

// Everything the coroutine needs comes in by value or shared pointer, so a task still running
// doesn't depend on the TallixApi object that made it. An exception from Deliver passes straight
// to whoever awaits the task, so the readability check is reached only for a taken upload.
engine::Task<> Upload(std::shared_ptr<Core::Utils::JsonWebRequestWrapper> client, std::string path,
                      engine::JsonValue body, std::shared_ptr<bool> warned) {
    const bool readable =
        co_await client->Deliver(std::move(path), std::move(body), TallixApi::TIMEOUT_SECONDS);
    if (!readable && !*warned) {
        *warned = true;
        engine::Log::Warning("Tallix: the collector took an upload but its answer is not JSON (said once)");
    }
}

}  // namespace

TallixApi::TallixApi(const std::string& token)
    : _requestWrapper(std::make_shared<Core::Utils::JsonWebRequestWrapper>()),
      _warnedUnreadableAnswer(std::make_shared<bool>(false)) {
    _requestWrapper->SetBaseUrl(Core::OrbexRuntime::Current().Settings().EventCollectorUrl)
        .AddHeader("Authorization", "Bearer " + token);
}

// A device value that is absent is still appended, as JSON null, so the set of members and their
// order stay the same on every device.
engine::JsonValue TallixApi::GetDefaultArgs() {
    Core::DeviceProperties::DeviceProps& device = Core::Orbex::DeviceProps();
    engine::JsonValue args = engine::JsonValue::MakeObject();
    args.Append("platform", OrNull(device.GetOS()));
    args.Append("idfa", OrNull(device.GetIDFA()));
    args.Append("idfv", OrNull(device.GetIDFV()));
    args.Append("idfm", OrNull(device.GetIDFM()));
    args.Append("appsflyer_uid", device.GetAFID());
    return args;
}

engine::JsonValue TallixApi::EventsBody(const std::vector<Data::EventData>& events) {
    Core::DeviceProperties::DeviceProps& device = Core::Orbex::DeviceProps();
    engine::JsonValue body = GetDefaultArgs();
    body.Append("app_version", OrNull(device.GetAppVersion()));
    body.Append("os_version", OrNull(device.GetOSVersion()));
    engine::JsonValue list = engine::JsonValue::MakeArray();
    for (const Data::EventData& event : events) {
        engine::JsonValue item = engine::JsonValue::MakeObject();
        item.Append("event_name", event.Name);
        item.Append("event_params", event.Params);
        item.Append("event_time_ms", event.Timestamp);
        list.PushBack(std::move(item));
    }
    body.Append("events", std::move(list));
    return body;
}

engine::JsonValue TallixApi::UserPropsBody(const std::vector<Data::UserPropData>& userProps) {
    Core::DeviceProperties::DeviceProps& device = Core::Orbex::DeviceProps();
    engine::JsonValue properties = engine::JsonValue::MakeObject();
    // Assigning through the index folds repeated names: user_id = "first", session_number = 3,
    // user_id = "second" gives two members, with user_id still in first place and holding
    // "second".
    for (const Data::UserPropData& change : userProps) {
        properties[change.Name] = change.Value;
    }
    // The device members are assigned after the queued changes, so a queued entry with one of
    // these names is overwritten instead of appearing twice.
    properties["__app_version__"] = OrNull(device.GetAppVersion());
    properties["__device_type__"] = OrNull(device.GetDeviceType());
    properties["__device_vendor__"] = OrNull(device.GetDeviceVendor());
    properties["__device_country__"] = OrNull(device.GetDeviceCountryCode());
    properties["__device_locale__"] = OrNull(device.GetDeviceLocaleCode());
    properties["__os_version__"] = OrNull(device.GetOSVersion());
    properties["__geo_city__"] = OrNull(device.GetCity());
    properties["__geo_country__"] = OrNull(device.GetCountry());
    engine::JsonValue body = GetDefaultArgs();
    body.Append("user_properties", std::move(properties));
    return body;
}

engine::Task<> TallixApi::TryCollectEvents(const std::vector<Data::EventData>& events) {
    return Upload(_requestWrapper, "/collector/event", EventsBody(events), _warnedUnreadableAnswer);
}

engine::Task<> TallixApi::TryCollectUserProps(const std::vector<Data::UserPropData>& userProps) {
    return Upload(_requestWrapper, "/collector/user-property", UserPropsBody(userProps),
                  _warnedUnreadableAnswer);
}

}  // namespace game::OrbexSdk::Tallix
