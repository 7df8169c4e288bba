/*
 * Sends the configuration service's two requests, reading the document and reporting drawn
 * variants, through one shared JSON request wrapper. The public request methods are not
 * coroutines: they prepare the arguments and hand a shared pointer to a helper coroutine, whose
 * own copy keeps the wrapper alive. A running request therefore does not depend on the FlexorApi
 * object.
 */
#include "packages/services-sdk/Flexor/FlexorApi.h"

#include <optional>

#include "packages/services-sdk/Core/DeviceProperties/DeviceProps.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"

namespace game::OrbexSdk::Flexor {

namespace {

// An absent identifier becomes a default JsonValue, so its key still stands in the request body.
engine::JsonValue OrNull(const std::optional<std::string>& value) {
    return value ? engine::JsonValue(*value) : engine::JsonValue();
}

engine::Task<engine::JsonValue> Get(std::shared_ptr<Core::Utils::JsonWebRequestWrapper> client) {
    co_return co_await client->Get("/config");
}

engine::Task<> Post(std::shared_ptr<Core::Utils::JsonWebRequestWrapper> client, engine::JsonValue body) {
    co_await client->Post("/experiment-variant", std::move(body), FlexorApi::PUSH_TIMEOUT_SECONDS);
}

}  // namespace

// Address and token are read once, here; a changed token needs a new FlexorApi.
FlexorApi::FlexorApi(const std::string& token)
    : _requestWrapper(std::make_shared<Core::Utils::JsonWebRequestWrapper>()) {
    _requestWrapper->SetBaseUrl(Core::OrbexRuntime::Current().Settings().RemoteConfigUrl + "/api/v1.0")
        .AddHeader("Authorization", "Bearer " + token);
}

engine::JsonValue FlexorApi::GetDefaultArgs() {
    Core::DeviceProperties::DeviceProps& device = Core::Orbex::DeviceProps();
    engine::JsonValue args = engine::JsonValue::MakeObject();
    args.Append("idfa", OrNull(device.GetIDFA()));
    args.Append("idfv", OrNull(device.GetIDFV()));
    args.Append("idfm", OrNull(device.GetIDFM()));
    return args;
}

engine::Task<engine::JsonValue> FlexorApi::FetchConfig() {
    return Get(_requestWrapper);
}

// The body is complete before the task is returned, so the caller's map is not read afterwards. A
// map of {7: 2} becomes [{"experiment_id": 7, "variant_id": 2}].
engine::Task<> FlexorApi::PushSelectedVariants(const ExperimentsResolver::NewVariants& selectedVariants) {
    engine::JsonValue variants = engine::JsonValue::MakeArray();
    for (const auto& [experimentId, variantId] : selectedVariants) {
        engine::JsonValue item = engine::JsonValue::MakeObject();
        item.Append("experiment_id", experimentId);
        item.Append("variant_id", variantId);
        variants.PushBack(std::move(item));
    }
    engine::JsonValue body = GetDefaultArgs();
    body.Append("variants", std::move(variants));
    return Post(_requestWrapper, std::move(body));
}

}  // namespace game::OrbexSdk::Flexor
