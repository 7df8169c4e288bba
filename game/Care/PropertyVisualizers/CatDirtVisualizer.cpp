/*
 * Turns a need's progress into dirt masks, a stench and a number of flies. Start and each level
 * change go through SetDirt, which has Evaluate compute the state, then switches the particles and
 * hands level and intensity to SetTextures. Masks are loaded on first use and cached by level.
 */
#include "game/Care/PropertyVisualizers/CatDirtVisualizer.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"

namespace game::PropertyVisualizers {

void Dirt::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Level));
    v(ENGINE_FIELD(DirtTexture));
}

void DirtLevelRange::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Level));
    v(ENGINE_FIELD(ValueRange));
}

void CatDirtVisualizer::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_renderers));
    v(ENGINE_FIELD(_dirtSet));
    v(ENGINE_FIELD(_dirtLevelRangeSet));
    v(ENGINE_FIELD(_stenchParticle));
    v(ENGINE_FIELD(_flyParticle));
    v(ENGINE_FIELD(_fles));
}

// With a level 3 range of 20 to 40, progress 0.25 gives p = 25, alpha = 1 - 5/20 = 0.75 and
// floor(0.75^4 * 12) = 3 flies. If ranges overlap, the last match wins; if none matches, the level
// and alpha stay 0.
CatDirtVisualizer::DirtState CatDirtVisualizer::Evaluate(float progress,
                                                         const std::vector<DirtLevelRange>& ranges) {
    DirtState state;
    const float p = progress * 100.0f;
    float lowest = 0.0f;
    float highest = 0.0f;
    for (const DirtLevelRange& range : ranges) {
        if (range.ValueRange.x <= p && p <= range.ValueRange.y) {
            state.level = range.Level;
            lowest = range.ValueRange.x;
            highest = range.ValueRange.y;
        }
    }
    // A range with equal bounds has no inside: its dirt shows at full strength.
    state.alpha = state.level == 0   ? 0.0f
                  : highest > lowest ? 1.0f - (p - lowest) / (highest - lowest)
                                     : 1.0f;
    const double clean = 1.0 - static_cast<double>(progress);
    // The fourth power holds the flies back until the need is low: progress 0.5 gives 0.75, so
    // none, and progress 0 gives all 12.
    state.flies = static_cast<int>(std::floor(std::pow(clean, 4.0) * MAX_FLIES));
    return state;
}

void CatDirtVisualizer::Start() {
    PropertyVisualizer::Start();
    SetDirt();
}

void CatDirtVisualizer::HandlePropertyLevelChanged(float, float) {
    SetDirt();
}

void CatDirtVisualizer::SetDirt() {
    if (!Property()) {
        return;
    }
    _state = Evaluate(Property()->Progress(), _dirtLevelRangeSet);
    if (engine::ParticleSystem* stench = _stenchParticle.Get()) {
        const bool stinks = _state.level > STENCH_LEVEL;
        // Play and Stop are called on a change of state, so repeated level changes do not restart
        // the effect.
        if (stinks && !stench->IsPlaying()) {
            stench->Play();
        } else if (!stinks && stench->IsPlaying()) {
            stench->Stop();
        }
    }
    engine::ParticleSystem* flies = _flyParticle.Get();
    // A new count is applied with the effect stopped and the old particles cleared. Since the
    // previous count starts at 0, a first result of no flies leaves the swarm untouched.
    if (_state.flies != _prevFliesCount) {
        const bool wasPlaying = flies && flies->IsPlaying();
        if (wasPlaying) {
            flies->Stop();
        }
        if (engine::ParticleSystem* swarm = _fles.Get()) {
            swarm->SetMaxParticles(_state.flies);
            swarm->Clear();
        }
        _prevFliesCount = _state.flies;
        if (wasPlaying) {
            flies->Play();
        }
    }
    if (flies) {
        if (_state.flies > 0 && !flies->IsPlaying()) {
            flies->Play();
        } else if (_state.flies <= 0 && flies->IsPlaying()) {
            flies->Stop();
        }
    }
    SetTextures(_state.level, _state.alpha);
}

void CatDirtVisualizer::DisableVisualizer() {
    SetTextures(0, 0.0f);
}

// Returns a reference into the map. SetTextures holds two of these at once, which works because
// inserting into a std::map does not move its other elements.
const std::shared_ptr<engine::Texture>& CatDirtVisualizer::Texture(int level) {
    static const std::shared_ptr<engine::Texture> none;
    if (level <= 0) {
        return none;
    }
    const auto cached = _textures.find(level);
    if (cached != _textures.end()) {
        return cached->second;
    }
    const Dirt* last = nullptr;
    for (const Dirt& dirt : _dirtSet) {
        if (dirt.Level == level) {
            last = &dirt;
        }
    }
    std::shared_ptr<engine::Texture> texture;
    if (last && !last->DirtTexture.IsEmpty()) {
        try {
            texture =
                Core::Currency::CurrencyIconProviderInstaller::LoadSprite(last->DirtTexture)->GetTexture();
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "CatDirtVisualizer: dirt texture");
        }
    }
    // A null result is cached too, so a level with no mask or a failed load is not tried again.
    return _textures[level] = std::move(texture);
}

void CatDirtVisualizer::SetTextures(int level, float alpha) {
    // At level 1 there is no mask below, so the "from" intensity is 0 and the first mask fades in
    // alone; at level 0 both are off.
    const std::shared_ptr<engine::Texture>& from = Texture(level - 1);
    const std::shared_ptr<engine::Texture>& to = Texture(level);
    for (const engine::Ref<engine::Renderer>& ref : _renderers) {
        engine::Renderer* renderer = ref.Get();
        if (!renderer || !renderer->SharedMaterial()) {
            continue;
        }
        engine::Material& material = *renderer->SharedMaterial();
        material.SetTexture("_DirtMaskFrom", from);
        material.SetTexture("_DirtMaskTo", to);
        material.SetFloat("_DirtIntensityFrom", from ? 1.0f : 0.0f);
        material.SetFloat("_DirtIntensityTo", to ? alpha : 0.0f);
    }
}

}  // namespace game::PropertyVisualizers

ENGINE_REGISTER_COMPONENT(game::PropertyVisualizers::CatDirtVisualizer);
