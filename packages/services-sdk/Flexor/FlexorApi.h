#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Core/Utils/JsonWebRequestWrapper.h"
#include "packages/services-sdk/Flexor/ExperimentsResolver.h"

namespace game::OrbexSdk::Flexor {

// The remote-configuration service's client, under its address followed by "/api/v1.0", with the SDK
// token as bearer. Tasks fail when the request fails or the answer is not a JSON object.
class FlexorApi {
public:
    static constexpr int PUSH_TIMEOUT_SECONDS = 10;

    explicit FlexorApi(const std::string& token);

    // GET "/config": the configuration document.
    engine::Task<engine::JsonValue> FetchConfig();
    // POST "/experiment-variant": {"idfa", "idfv", "idfm", "variants": [{"experiment_id", "variant_id"}]}.
    engine::Task<> PushSelectedVariants(const ExperimentsResolver::NewVariants& selectedVariants);

    static engine::JsonValue GetDefaultArgs();

private:
    std::shared_ptr<Core::Utils::JsonWebRequestWrapper> _requestWrapper;
};

}  // namespace game::OrbexSdk::Flexor
