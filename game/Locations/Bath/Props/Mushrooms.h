#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"

namespace engine {
class Material;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace game::Cat {
class Cat;
namespace PropsInteraction {
class ClickableObject;
}
}  // namespace game::Cat

namespace game::Locations::Bath::Props {

class Broom;

// One mushroom of a group: what is tapped and scaled, and its explosion.
struct Mushroom {
    ENGINE_TYPE_NAME(Mushroom)
    engine::Ref<Cat::PropsInteraction::ClickableObject> clickableObject;
    engine::Ref<engine::ParticleSystem> explosion;
    ENGINE_FIELDS(Mushroom);
};

// A group of poisonous mushrooms. A tap pops the whole group (the tapped one first, the others 0.2 s
// apart) and poisons the cat, a green glow rising on it; the broom sweeps the group away without
// poisoning. Either way the group is used up and registered for restore.
class Mushrooms final : public engine::UsesMore<InteractableObjectsBase::InteractableObject,
                                                Cat::ISpawnCatService, ObjectsRestore::IObjectsRestoreService,
                                                engine::Optional<GameLocations::IFireAlarmStateService>,
                                                CatInteractionService::ICatInteractionService> {
public:
    ENGINE_COMPONENT(Mushrooms)
    ENGINE_FIELDS(Mushrooms);

    static constexpr const char* POISIONING_MATERIAL_FLOAT = "_Intensity";
    static constexpr float POP_INTERVAL = 0.2f;
    static constexpr float POP_STEP_SECONDS = 0.2f;
    static constexpr float GLOW_SECONDS = 1.0f;
    static constexpr float BROOM_MOVE_SECONDS = 0.5f;

    bool CanActivate() const noexcept { return _canActivate; }
    const std::vector<Mushroom>& Items() const noexcept { return _mushrooms; }
    // The cat's poison glow; null without one.
    engine::Material* PoisonMaterial() const;

    bool IsInteractable(const InteractableObjectsBase::StatableObject& object) const override;
    void Interact(InteractableObjectsBase::StatableObject& object) override;

    engine::Task<> OnMushroomClick(size_t index);
    engine::Task<> BroomMushrooms(engine::Ref<Broom> broom);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> Begin();
    engine::Task<> TryActivateMushrooms(size_t clicked, bool stunCat, bool withParticles);
    void EnablePoisoning();
    void DisablePoisoning();
    void TweenPoisoning(float to);
    engine::Task<> BroomAnimation(engine::Ref<Broom> broom);
    void PlayPopAnimation(size_t clicked, bool withParticles);
    void PopMushroom(size_t index, float delay, bool withParticles);
    void HandleFireAlarm(GameLocations::FireAlarmState state);

    std::vector<Mushroom> _mushrooms;
    engine::Ref<engine::Transform> _broomPoint;
    engine::Ref<engine::MeshRenderer> _poisonMaterial;
    engine::Ref<engine::Transform> _finishBroomPoint;
    bool _playDustVFX = true;
    bool _canActivate = true;

    std::map<size_t, engine::Vector3> _initialScaleDicationary;
    engine::Ref<Cat::Cat> _cat;
    engine::Tween _materialTween;
    engine::Sequence _broomCleaningSequence;
    std::vector<engine::Sequence> _mushroomSequences;
    std::unique_ptr<engine::CancellationTokenSource> _cts;
    std::shared_ptr<engine::IDisposable> _disposable;
};

}  // namespace game::Locations::Bath::Props
