#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Uses.h"
#include "engine/tween/Sequence.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/Arguments/PipeInteractionArguments.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"
#include "game/Player/InputRelated/IInputStateService.h"
#include "game/World/Inventory/ICollectableItemPicker.h"

namespace game::Cat {
class Cat;
}

namespace game::CatInteractionService::Interactions {

// The gas pipe blows the cat along the path of argument 0, the camera gliding after it; from 3 units
// before the landing point the cat falls, keeps that pose for 2.5 s and then stands idle. An item the
// player drags out of the inventory is dropped when the flight starts.
class PipeInteraction final
    : public engine::Uses<Cat::ICatAnimationService, InputRelated::IInputStateService,
                          Core::SceneEnvironment::SceneEnvironmentProvider, Cat::ISpawnCatService,
                          Properties::IPropertiesProvider, Inventory::ICollectableItemPicker,
                          Cat::PropsInteraction::IRigidbodyConnectorService>,
      public ICatAnimatedInteraction {
    ENGINE_TYPE_NAME(PipeInteraction)

public:
    static constexpr float SHOCK_DURATION = 2.5f;
    static constexpr float IDLE_DURATION = 1.0f;
    static constexpr float FLIGHT_DURATION = 0.9f;
    static constexpr float CAMERA_MOVE_DURATION = 1.2f;
    static constexpr int PATH_RESOLUTION = 10;
    static constexpr float FALL_DISTANCE = 3.0f;
    // The Washing change at the flight's start; no loss is given for the ride.
    static constexpr float WASHING_DIFF = 0.0f;

    ~PipeInteraction() override;

    float Duration() const override { return 0.0f; }
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) override;
    void Cancel(const InteractionArguments& arguments) override;

private:
    void ReleaseCheck();

    std::shared_ptr<Arguments::PipeInteractionArguments> _arguments;
    engine::Sequence _sequence;
    engine::Ref<Cat::Cat> _cat;
    std::shared_ptr<engine::IDisposable> _catDistanceDisposable;
};

}  // namespace game::CatInteractionService::Interactions
