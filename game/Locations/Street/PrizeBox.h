#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/World/Inventory/IInventoryService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class DiContainer;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street {

// The gift box of the street: it hides one prize; tapped, it opens once, writes the caller's saved
// "opened" flag and hands the prize over (a customisation item to the found items by way of the camera
// and the rewards screen, a carriable item to the inventory).
class PrizeBox final
    : public engine::Component,
      public engine::Uses<
          Core::Services::Saving::ISavingService, engine::Optional<engine::DiContainer>,
          CameraRelated::Services::ICollectableObjectMovementService, Customization::ICustomizationService,
          Inventory::IInventoryService,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>> {
public:
    ENGINE_COMPONENT(PrizeBox)
    ENGINE_FIELDS(PrizeBox);

    static constexpr float UP_OFFSET = 4.0f;
    static constexpr float DROP_SECONDS = 0.5f;
    static constexpr float OPEN_SECONDS = 0.3f;
    static constexpr float PRIZE_RISE = 2.0f;

    // A new prize from the template, waiting at the gift point.
    void SetPrize(const std::string& prizeTemplate, const Core::Services::Saving::SaveKey<bool>& savedKey,
                  std::function<void()> onOpen);
    // An existing prize object, carried inside the box.
    void SetPrize(engine::GameObject& prize, const Core::Services::Saving::SaveKey<bool>& savedKey,
                  std::function<void()> onOpen);
    // The drop-in: from UP_OFFSET above down to where the box stands.
    void SetUpSpawn();
    // The tap: ignored once the box is opening.
    void Open();

    engine::GameObject* Prize() const;
    bool Opened() const noexcept { return _opened; }

    void Start() override;
    void OnDestroy() override;

private:
    void Hide(engine::GameObject& prize, const Core::Services::Saving::SaveKey<bool>& savedKey,
              std::function<void()> onOpen);

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Ref<engine::Transform> _giftSpawnPoint;
    engine::Ref<engine::ParticleSystem> _shineParticle;
    engine::Ref<engine::ParticleSystem> _boxShineParticle;

    engine::Ref<engine::Transform> _prize;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _playerOpenPrize;
    engine::Tween _boxMoveTween;
    engine::Tween _boxScaleTween;
    std::function<void()> _openCallback;
    engine::EventHandle _click;
    bool _opened = false;
};

}  // namespace game::Locations::Street
