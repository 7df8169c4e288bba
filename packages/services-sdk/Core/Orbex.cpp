/*
 * Forwards static calls to the state held by the current OrbexRuntime, so nothing is kept here and
 * another runtime brings its own token and properties. Initialize is the only call with steps of
 * its own: two flags guard it, and the device lookups are its one wait.
 */
#include "packages/services-sdk/Core/Orbex.h"

#include "engine/core/Log.h"
#include "packages/services-sdk/Core/OrbexFacadeState.h"

namespace game::OrbexSdk::Core {

engine::Task<> Orbex::Initialize(std::string token, bool isStrict) {
    // The state is held by the routine so that it outlives the awaited lookups.
    const std::shared_ptr<OrbexRuntime::FacadeState> state = OrbexRuntime::Current().Facade();
    if (state->IsInitialized) {
        engine::Log::Warning("SDK already initialized");
        co_return;
    }
    if (state->InitializationInProgress) {
        engine::Log::Warning("Initialization already in progress");
        co_return;
    }
    // Set before the await, so that a call arriving during the lookups is turned away above and
    // can't replace the token.
    state->InitializationInProgress = true;
    state->Token = std::move(token);
    state->UserProps.Initialize();
    co_await state->DeviceProps.Initialize(isStrict);
    state->IsInitialized = true;
    state->InitializationInProgress = false;
}

void Orbex::SetAppsFlyerIdGetter(std::function<std::string()> getter) {
    OrbexRuntime::Current().Facade()->DeviceProps.SetAppsFlyerIdGetter(std::move(getter));
}

bool Orbex::IsInitialized() {
    // TryCurrent instead of Current lets this be asked at any time, even with no runtime.
    const OrbexRuntime* runtime = OrbexRuntime::TryCurrent();
    return runtime && runtime->Facade()->IsInitialized;
}

const std::optional<std::string>& Orbex::Token() {
    return OrbexRuntime::Current().Facade()->Token;
}

DeviceProperties::DeviceProps& Orbex::DeviceProps() {
    return OrbexRuntime::Current().Facade()->DeviceProps;
}

UserProperties::UserProps& Orbex::UserProps() {
    return OrbexRuntime::Current().Facade()->UserProps;
}

}  // namespace game::OrbexSdk::Core
