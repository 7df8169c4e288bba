#pragma once

#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "game/FoodSystem/IFoodServices.h"

namespace game::Screens {

// Lives as long as the food screen: tells the food service the screen opened, and when it goes that it
// closed, stopping the bite in progress.
class FoodScreenController final : public engine::Uses<FoodSystem::IFoodService>,
                                   public engine::IInitializable,
                                   public engine::ILateDisposable {
    ENGINE_TYPE_NAME(FoodScreenController)

public:
    void Initialize() override;
    void LateDispose() override;

private:
    bool _opened = false;
};

}  // namespace game::Screens
