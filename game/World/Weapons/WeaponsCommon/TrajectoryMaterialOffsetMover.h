#pragma once

#include <memory>

#include "engine/assets/AssetReference.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/World/Weapons/WeaponsCommon/CustomCancellationToken.h"

namespace game::Weapons {

// Scrolls the prediction line's texture while the finger is down (the shared material: every line using
// it scrolls).
struct TrajectoryMaterialOffsetMover {
    ENGINE_TYPE_NAME(TrajectoryMaterialOffsetMover)
    engine::Ref<engine::LineRenderer> _lineRenderer;
    float _speed = 1;
    // The dash picture the line's material repeats `_dashCount` times along the line (none: plain line).
    engine::AssetReference _dashTexture;
    float _dashCount = 1;
    ENGINE_FIELDS(TrajectoryMaterialOffsetMover);

    void Initialize();
    void StartMovement();
    void StopMovement() { _cancellationToken.Cancel(); }
    const std::shared_ptr<engine::Material>& Material() const { return _material; }

private:
    static engine::Task<> Movement(std::shared_ptr<engine::Material> material, float speed,
                                   engine::CancellationToken token);

    CustomCancellationToken _cancellationToken;
    std::shared_ptr<engine::Material> _material;
};

}  // namespace game::Weapons
