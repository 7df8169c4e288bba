#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"

namespace engine {
class Animator;
}

namespace game::Cat {

class ICatAnimationService;

// Hands the cat's animator to the animation service when the cat starts.
class CatAnimator final : public engine::Component {
    ENGINE_COMPONENT(CatAnimator)

public:
    using Inject = engine::Deps<ICatAnimationService>;
    void Construct(std::shared_ptr<ICatAnimationService> catAnimationService);

    void Awake() override;
    void Start() override;
    void Fields(engine::FieldVisitor& visitor) override;

private:
    std::shared_ptr<ICatAnimationService> _catAnimationService;
    engine::Ref<engine::Animator> _animator;
};

}  // namespace game::Cat
