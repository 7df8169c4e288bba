#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Core/Utils/JsonWebRequestWrapper.h"
#include "packages/services-sdk/Tallix/Data/EventData.h"
#include "packages/services-sdk/Tallix/Data/UserPropData.h"

namespace game::OrbexSdk::Tallix {

// The event collector's client: POST "/collector/event" and "/collector/user-property" with the SDK
// token as bearer, each limited to 10 seconds. A task fails (Core::Utils::WebRequestError) when the
// upload fails; a 2xx answer means the collector took the upload, whatever its body (an answer that is
// not JSON is warned about once).
class TallixApi {
public:
    static constexpr int TIMEOUT_SECONDS = 10;

    explicit TallixApi(const std::string& token);

    engine::Task<> TryCollectEvents(const std::vector<Data::EventData>& events);
    // A later change of a name replaces an earlier one; the device members follow the properties.
    engine::Task<> TryCollectUserProps(const std::vector<Data::UserPropData>& userProps);

    // The request bodies (tests read them).
    static engine::JsonValue EventsBody(const std::vector<Data::EventData>& events);
    static engine::JsonValue UserPropsBody(const std::vector<Data::UserPropData>& userProps);

private:
    // "platform", "idfa", "idfv", "idfm", "appsflyer_uid".
    static engine::JsonValue GetDefaultArgs();

    std::shared_ptr<Core::Utils::JsonWebRequestWrapper> _requestWrapper;
    std::shared_ptr<bool> _warnedUnreadableAnswer;
};

}  // namespace game::OrbexSdk::Tallix
