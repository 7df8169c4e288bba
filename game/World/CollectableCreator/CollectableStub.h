/*
 * Stands in for a carried item where only its data matters: the kind, type, flags and bullet count
 * are plain fields behind the common item interface. Operations that concern the scene do nothing,
 * except the request for a scene object, which throws.
 */
#pragma once

#include <stdexcept>

#include "engine/json/EnumNames.h"
#include "game/World/CollectableCreator/ICollectable.h"

namespace game::CollectableCreator {

// An item that has no scene object (the coal the inventory adds when a stored item burns down).
class CollectableStub final : public ICollectable {
public:
    // Without arguments the kind is Blank and the type Statable, so the caller sets the kind
    // before the name means anything.
    CollectableStub() = default;
    CollectableStub(InteractableObjectsBase::ObjectType kind,
                    InteractableObjectsBase::InteractableObjectType type)
        : _kind(kind), _type(type) {}

    // Changes the name and the object type together, since both are read from the same field.
    void SetCollectableName(InteractableObjectsBase::ObjectType kind) noexcept { _kind = kind; }
    void SetIsCreated(bool value) noexcept { _isCreated = value; }
    void SetIsWeapon(bool value) noexcept { _isWeapon = value; }

    bool IsCreated() const override { return _isCreated; }
    bool IsWeapon() const override { return _isWeapon; }
    int BulletsCount() const override { return _bulletsCount; }
    void SetBulletsCount(int count) override { _bulletsCount = count; }
    // The count passed here is ignored; only SetBulletsCount changes the stored one.
    void Init(int /*bulletsCount*/) override {}
    void Delete() override {}
    std::string GetCollectableName() const override { return std::string(engine::EnumToString(_kind)); }
    InteractableObjectsBase::ObjectType GetCollectableObjectType() const override { return _kind; }
    InteractableObjectsBase::InteractableObjectType GetCollectableType() const override { return _type; }
    void SetCollectableType(InteractableObjectsBase::InteractableObjectType type) override { _type = type; }
    // The return type is a reference, so there is no null to hand back.
    engine::GameObject& GetSceneObject() override {
        throw std::logic_error("CollectableStub has no scene object");
    }
    // Callers get the stored function itself and may assign to it. It starts empty, and calling an
    // empty std::function throws std::bad_function_call.
    std::function<void()>& CollectableConnected() override { return _connected; }
    std::function<void()>& CollectableReleased() override { return _released; }

private:
    InteractableObjectsBase::ObjectType _kind = InteractableObjectsBase::ObjectType::Blank;
    InteractableObjectsBase::InteractableObjectType _type =
        InteractableObjectsBase::InteractableObjectType::Statable;
    bool _isCreated = false;
    bool _isWeapon = false;
    int _bulletsCount = 0;
    std::function<void()> _connected;
    std::function<void()> _released;
};

}  // namespace game::CollectableCreator
