#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalSubscription.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/InApp/IInAppService.h"

namespace game::Core::Services::InApp {

// Stand-in until the purchase feature exists: there is no store layer and nothing is held back, so on
// AppBootstrappedSignal it only fires ProductsRestoredSignal.
class InAppService final : public engine::Uses<engine::SignalBus>, public IInAppService {
    ENGINE_TYPE_NAME(InAppService)

public:
    ~InAppService() override;

    engine::Task<void> Bootstrap() override;

private:
    engine::SignalSubscription _bootstrapped;
};

}  // namespace game::Core::Services::InApp
