#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector2.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Care/Properties/IPropertyVisualizingService.h"
#include "game/Care/Properties/PropertyVisualizer.h"

namespace engine {
class ParticleSystem;
class Renderer;
class Texture;
}  // namespace engine

namespace game::PropertyVisualizers {

// A dirt mask (a picture whose red channel says where the dirt lies) for one dirt level.
struct Dirt {
    ENGINE_TYPE_NAME(Dirt)
    int Level = 0;
    engine::AssetReference DirtTexture;
    ENGINE_FIELDS(Dirt);
};

// The percentages of the need (lowest and highest, both included) that make a dirt level.
struct DirtLevelRange {
    ENGINE_TYPE_NAME(DirtLevelRange)
    int Level = 0;
    engine::Vector2 ValueRange;  // x lowest, y highest (whole percentages)
    ENGINE_FIELDS(DirtLevelRange);
};

// Paints dirt on the cat as its washing need falls: the body material blends the mask of the level below
// at full strength with the mask of the level fading in, a stench rises from level 3, and up to 12 flies
// circle the cat.
class CatDirtVisualizer final : public Properties::PropertyVisualizer {
    ENGINE_COMPONENT(CatDirtVisualizer)

public:
    static constexpr int MAX_FLIES = 12;
    static constexpr int STENCH_LEVEL = 2;

    struct DirtState {
        int level = 0;
        float alpha = 0.0f;
        int flies = 0;
    };
    // The dirt level, its intensity and the flies for a need's progress (0 to 1), by the ranges.
    static DirtState Evaluate(float progress, const std::vector<DirtLevelRange>& ranges);

    void SetDirt();
    const DirtState& State() const noexcept { return _state; }

    void HandlePropertyLevelChanged(float newLevel, float oldLevel) override;
    void EnableVisualizer() override { SetDirt(); }
    void DisableVisualizer() override;
    void Start() override;
    ENGINE_FIELDS(CatDirtVisualizer);

private:
    void SetTextures(int level, float alpha);
    const std::shared_ptr<engine::Texture>& Texture(int level);

    std::vector<engine::Ref<engine::Renderer>> _renderers;
    std::vector<Dirt> _dirtSet;
    std::vector<DirtLevelRange> _dirtLevelRangeSet;
    engine::Ref<engine::ParticleSystem> _stenchParticle;
    engine::Ref<engine::ParticleSystem> _flyParticle;
    engine::Ref<engine::ParticleSystem> _fles;
    int _prevFliesCount = 0;

    DirtState _state;
    std::map<int, std::shared_ptr<engine::Texture>> _textures;
};

}  // namespace game::PropertyVisualizers
