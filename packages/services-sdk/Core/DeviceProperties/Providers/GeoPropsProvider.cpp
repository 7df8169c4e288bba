/*
 * Looks up country and city with a single web request and keeps them as optional texts. The
 * constructor takes the address from the current OrbexRuntime, so one must exist by then.
 * CollectProps catches lookup errors itself, so awaiting it does not fail because the service is
 * down.
 */
#include "packages/services-sdk/Core/DeviceProperties/Providers/GeoPropsProvider.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Core/Utils/JsonWebRequestWrapper.h"
#include "packages/services-sdk/Core/Utils/LogMask.h"

namespace game::OrbexSdk::Core::DeviceProperties::Providers {

namespace {

// A text member as text; a missing member or null gives none; an object or array is not a text.
std::optional<std::string> TextMember(const engine::JsonValue& answer, std::string_view name) {
    const engine::JsonValue* member = answer.Find(name);
    if (!member || member->IsNull()) {
        return std::nullopt;
    }
    if (member->IsArray() || member->IsObject()) {
        throw std::runtime_error("The geo member " + std::string(name) + " is not a text");
    }
    return engine::JsonText(*member);
}

}  // namespace

GeoPropsProvider::GeoPropsProvider() : _requestWrapper(std::make_shared<Utils::JsonWebRequestWrapper>()) {
    _requestWrapper->SetBaseUrl(OrbexRuntime::Current().Settings().GeoLookupUrl);
}

GeoPropsProvider::~GeoPropsProvider() = default;

engine::Task<> GeoPropsProvider::CollectProps() {
    const engine::CancellationToken alive = _lifetime.Token();
    // The routine's own reference keeps the wrapper alive during the request even if the provider
    // is destroyed meanwhile.
    const std::shared_ptr<Utils::JsonWebRequestWrapper> wrapper = _requestWrapper;
    try {
        const engine::JsonValue answer = co_await wrapper->Get("");
        // The provider may have gone during the wait; its members must not be written then. The
        // handler below touches none, so it needs no such check.
        if (alive.IsCancellationRequested()) {
            co_return;
        }
        _country = TextMember(answer, "countryCode");
        _city = TextMember(answer, "city");
    } catch (const std::exception& e) {
        engine::Log::Info("Geo lookup: {0}", Utils::LogMask::Excerpt(e.what()));
    }
}

}  // namespace game::OrbexSdk::Core::DeviceProperties::Providers
