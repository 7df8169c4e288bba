#pragma once

#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"

namespace engine {
class Transform;
}

namespace game::Locations::Bath::Props {

class Broom;

// How a dirt piece vanishes.
enum class DirtPropsAnimationType { Scale = 0, DecreaseGradually = 1 };
ENGINE_ENUM_NAMES(DirtPropsAnimationType, Scale, DecreaseGradually);

// A dirt prop of the floor made of pieces. The broom let go over it flies to each piece in turn and sweeps
// it away, and the prop is registered with the restore service until its restore time; another accepted
// prop let go over it takes its effect and makes the pieces vanish without using it up.
class UrineProps : public engine::UsesMore<InteractableObjectsBase::InteractableObject,
                                           ObjectsRestore::IObjectsRestoreService> {
public:
    ENGINE_COMPONENT(UrineProps)
    ENGINE_FIELDS(UrineProps);

    static constexpr float BROOM_MOVE_SECONDS = 0.5f;
    static constexpr float SCALE_SECONDS = 1.2f;
    static constexpr float STEP_SECONDS = 0.3f;

    bool CanActivate() const noexcept { return _canActivate; }
    const std::vector<engine::Ref<engine::Transform>>& Pieces() const noexcept {
        return _cleaningObjectTransforms;
    }

    bool IsInteractable(const InteractableObjectsBase::StatableObject& object) const override;
    void Interact(InteractableObjectsBase::StatableObject& object) override;
    // Every piece vanishes (all but the last at once); the prop stays usable. Gives the prop's kind.
    InteractableObjectsBase::ObjectType ClearUrineProps();
    // Uses the prop up and leads the broom over its pieces; a swept prop ends at once.
    engine::Task<> BroomUrine(engine::Ref<Broom> broom);

    void Start() final;
    void OnDestroy() final;

protected:
    virtual void StartStep();
    virtual engine::Task<> BroomAnimation(engine::Ref<Broom> broom);
    virtual void DestroyStep();

    ObjectsRestore::IObjectsRestoreService& Restore() const {
        return *Get<ObjectsRestore::IObjectsRestoreService>();
    }

private:
    engine::Task<> PlayAnimation(engine::Ref<engine::Transform> piece);
    engine::Task<> PlayScaleAnimation(engine::Ref<engine::Transform> piece);
    engine::Task<> PlayDecreaseAnimation(engine::Ref<engine::Transform> piece);
    void DecreaseAnimationIteration(engine::Transform& piece, const engine::Vector3& position,
                                    const engine::Vector3& scale);

    std::vector<engine::Ref<engine::Transform>> _cleaningObjectTransforms;
    engine::Ref<engine::Transform> _finishBroomPoint;
    bool _playDustVFX = true;
    DirtPropsAnimationType _animationType = DirtPropsAnimationType::Scale;
    bool _changeObjectsState = true;
    bool _canActivate = true;
    engine::Sequence _cleaningObjectSequence;
    engine::Sequence _broomCleaningSequence;
};

}  // namespace game::Locations::Bath::Props
