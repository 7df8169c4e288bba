#pragma once

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace game::Weapons::Projectiles {

// The splat an egg leaves: it grows where the egg burst and spreads on a wall (blend shape 0).
class EggBroken final : public engine::Component {
    ENGINE_COMPONENT(EggBroken)

public:
    static constexpr float GROW_TIME = 0.2f;
    static constexpr float SPREAD_TIME = 4.0f;
    static constexpr float SURFACE_OFFSET = 0.05f;

    void Show(const engine::Vector3& point, const engine::Vector3& normal);
    void Reset();
    void OnDestroy() override;
    // The splat object and its renderer (as the editor sets them).
    void SetSplat(engine::Transform& splat, engine::SkinnedMeshRenderer& renderer) {
        _eggBrokenTransform = engine::Ref<engine::Transform>(&splat);
        _eggBrokenRenderer = engine::Ref<engine::SkinnedMeshRenderer>(&renderer);
    }
    ENGINE_FIELDS(EggBroken);

private:
    engine::Ref<engine::Transform> _eggBrokenTransform;
    engine::Ref<engine::SkinnedMeshRenderer> _eggBrokenRenderer;
    engine::Sequence _sequence;
};

}  // namespace game::Weapons::Projectiles
