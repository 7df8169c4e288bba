#include "packages/services-sdk/Flexor/Flexor.h"

#include "engine/core/Log.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"

namespace game::OrbexSdk::Flexor {

void Flexor::Initialize() {
    if (!Core::OrbexRuntime::TryCurrent() || !Core::Orbex::IsInitialized()) {
        engine::Log::Error("Flexor require OrbexSdk initialization");
    }
}

engine::Task<engine::JsonValue> Flexor::FetchConfig(int /*cacheDuration*/) {
    return engine::Task<engine::JsonValue>::FromResult(engine::JsonValue());
}

engine::Task<FlexorConfig> Flexor::Activate() {
    return engine::Task<FlexorConfig>::FromResult(FlexorConfig());
}

}  // namespace game::OrbexSdk::Flexor
