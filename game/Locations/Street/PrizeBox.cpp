/*
 * Carries a prize from hiding to hand-over. Both SetPrize overloads end in Hide, which stores the
 * prize, the save container and the callback that Open uses later, so a prize has to be set before
 * the tap. SetUpSpawn may then drop the box in. Open latches, records the opening, and starts two
 * tweens of equal length, one shrinking the box and one raising the prize; when the rise ends, the
 * prize goes to the customisation path or to the inventory.
 */
#include "game/Locations/Street/PrizeBox.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardsScreen.h"
#include "game/Monetisation/Customization/ICustomizable.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/CollectableCreator/ICollectable.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::Locations::Street {

void PrizeBox::OwnFields(engine::FieldVisitor& v) {
    // No field is marked required, and the code copes without each: no gift point means the box's
    // own position, and missing particles or clickable are skipped.
    v(ENGINE_FIELD(_clickable));
    v(ENGINE_FIELD(_giftSpawnPoint));
    v(ENGINE_FIELD(_shineParticle));
    v(ENGINE_FIELD(_boxShineParticle));
}

engine::GameObject* PrizeBox::Prize() const {
    engine::Transform* prize = _prize.Get();
    return prize ? &prize->GetGameObject() : nullptr;
}

void PrizeBox::SetPrize(const std::string& prizeTemplate,
                        const Core::Services::Saving::SaveKey<bool>& savedKey, std::function<void()> onOpen) {
    engine::Transform* point = _giftSpawnPoint.Get() ? _giftSpawnPoint.Get() : &GetTransform();
    engine::InstantiateParams params;
    params.position = point->Position();
    params.rotation = engine::Quaternion::identity;
    // The prize gets a position but no parent, so unlike the other overload's prize it does not
    // travel with the box if SetUpSpawn follows.
    engine::GameObject* prize = InteractableObjectsBase::SpawnTemplate(
        prizeTemplate, params, Get<engine::Optional<engine::DiContainer>>().get());
    if (!prize) {
        // Hide is not reached, so the saved flag's container and the callback are not stored for
        // this call.
        engine::Log::Warning("PrizeBox {0}: no prize {1}", Name(), prizeTemplate);
        return;
    }
    Hide(*prize, savedKey, std::move(onOpen));
}

void PrizeBox::SetPrize(engine::GameObject& prize, const Core::Services::Saving::SaveKey<bool>& savedKey,
                        std::function<void()> onOpen) {
    engine::Transform* point = _giftSpawnPoint.Get() ? _giftSpawnPoint.Get() : &GetTransform();
    prize.GetTransform().SetPosition(point->Position());
    prize.GetTransform().SetRotation(engine::Quaternion::identity);
    // Parented after being placed and keeping its world pose, so it stays at the gift point and
    // then moves with the box during the drop.
    prize.GetTransform().SetParent(&GetTransform(), true);
    Hide(prize, savedKey, std::move(onOpen));
}

void PrizeBox::Hide(engine::GameObject& prize, const Core::Services::Saving::SaveKey<bool>& savedKey,
                    std::function<void()> onOpen) {
    // Keeps physics from moving the prize while it is hidden and while it rises. Nothing in this
    // class turns it off again.
    if (auto* body = prize.GetComponent<engine::Rigidbody>()) {
        body->SetIsKinematic(true);
    }
    _prize = &prize.GetTransform();
    prize.SetActive(false);
    if (engine::ParticleSystem* shine = _shineParticle.Get()) {
        // The glow moves from the box to the prize, so it rises with the prize and is not
        // destroyed along with the box.
        shine->GetTransform().SetParent(&prize.GetTransform(), false);
    }
    _playerOpenPrize = Get<Core::Services::Saving::ISavingService>()->GetPackage<bool>(savedKey, false);
    _openCallback = std::move(onOpen);
}

void PrizeBox::SetUpSpawn() {
    engine::Transform& transform = GetTransform();
    // The rest height is read before the lift, so call this with the box standing at its final
    // place. A box at y 0.3 jumps to 4.3 and eases back to 0.3 in half a second.
    const float restY = transform.Position().y;
    engine::Vector3 high = transform.Position();
    high.y += UP_OFFSET;
    transform.SetPosition(high);
    _boxMoveTween = engine::Tweens::MoveY(transform, restY, DROP_SECONDS).SetEase(engine::Ease::OutCubic);
}

void PrizeBox::Start() {
    if (auto* clickable = _clickable.Get()) {
        _click = clickable->OnClick().Add(this, &PrizeBox::Open);
    }
}

void PrizeBox::Open() {
    // A second tap during the opening would hand the prize over twice.
    if (_opened) {
        return;
    }
    // Set before the callback, so a callback that calls Open again returns at once. The callback
    // also runs before the flag is written and would still read its old value.
    _opened = true;
    if (_openCallback) {
        _openCallback();
    }
    if (engine::ParticleSystem* shine = _boxShineParticle.Get()) {
        shine->Stop();
    }
    if (_playerOpenPrize) {
        _playerOpenPrize->SetItem(true);
    }
    // The callback holds a Ref to the object and not this, so it does nothing if the box was
    // destroyed earlier.
    _boxScaleTween = engine::Tweens::Scale(GetTransform(), 0.0f, OPEN_SECONDS)
                         .SetEase(engine::Ease::InOutBack)
                         .OnComplete([box = engine::Ref<engine::GameObject>(&GetGameObject())] {
                             if (engine::GameObject* object = box.Get()) {
                                 engine::Object::Destroy(*object);
                             }
                         });
    engine::Transform* prize = _prize.Get();
    if (!prize) {
        return;
    }
    // The prize must leave the box first, or it would shrink and be destroyed with it. Its world
    // pose is kept.
    prize->SetParent(nullptr, true);
    prize->GetGameObject().SetActive(true);
    // The reveal runs on the prize and the services alone: the box is gone by then.
    auto reveal = [prize = engine::Ref<engine::Transform>(prize), shine = _shineParticle,
                   movement = Get<CameraRelated::Services::ICollectableObjectMovementService>(),
                   customization = Get<Customization::ICustomizationService>(),
                   inventory = Get<Inventory::IInventoryService>(),
                   navigator = Get<engine::Optional<
                       engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>>()] {
        engine::Transform* transform = prize.Get();
        if (!transform) {
            return;
        }
        if (engine::ParticleSystem* particles = shine.Get()) {
            particles->Play();
        }
        engine::GameObject& object = transform->GetGameObject();
        // A customisation prize takes only its own path: the customisation service removes it.
        if (object.GetComponent<Customization::ICustomizable>()) {
            // The flight takes time, so the callback looks up the prize and its component afresh
            // and gives up if either is gone.
            movement->MoveToCamera(*transform, [prize, customization, navigator] {
                engine::Transform* arrived = prize.Get();
                if (!arrived) {
                    return;
                }
                auto* item = arrived->GetGameObject().GetComponent<Customization::ICustomizable>();
                if (!item) {
                    return;
                }
                // Without a navigator the screen is skipped but the item is still added. The item
                // type is read for the screen before AddFoundCustomizationItem, which may remove
                // the object.
                if (navigator) {
                    navigator->Push<UI::Root::Screens::RewardsScreen>(UI::Root::Screens::RewardsScreen::Bind(
                        {UI::Root::Screens::RewardParams(UI::Root::Screens::RewardType::CustomizationItem, 1,
                                                         engine::EnumToString(item->ItemType()), false)}));
                }
                customization->AddFoundCustomizationItem(*item);
            });
            return;
        }
        if (auto* collectable = object.GetComponent<CollectableCreator::ICollectable>()) {
            // On refusal nothing is undone: the prize stays active and unparented. A prize with
            // neither interface just rises and shines.
            if (!inventory->TryAddItem(*collectable, true, true)) {
                engine::Log::Info("PrizeBox: the bag is full; the prize stays where it rose to");
            }
        }
    };
    engine::Vector3 risen = prize->Position();
    risen.y += PRIZE_RISE;
    // This tween is not kept in a member, so OnDestroy leaves it running. It has to outlast the
    // box, whose own tween of the same length ends by destroying it. A prize at y 0.5 rises to
    // 2.5.
    engine::Tweens::MoveY(*prize, risen.y, OPEN_SECONDS).OnComplete(reveal);
}

void PrizeBox::OnDestroy() {
    // These two tweens act on the box's own transform, so they must not run on after it.
    _boxMoveTween.Kill(false);
    _boxScaleTween.Kill(false);
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_click);
    }
}

}  // namespace game::Locations::Street

ENGINE_REGISTER_COMPONENT(game::Locations::Street::PrizeBox);
