/*
 * Keeps one region's lather state and passes each change on to its bubbles. SetupPreset gives
 * every bubble a size and links its OnBlow to the particles; ShowBubbles then lathers the region,
 * TryOverrideSoapBubble swaps the lather for another kind, and BlowBubbles bursts it. _isShowing
 * gates these last three, and _currentSoapType decides whether a soap counts as another kind.
 * Bubbles report the end of their burst to OnBubbleBlow, which plays the matching particle system.
 */
#include "game/Care/WashingZone/BubbleContainer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace game::WashingZone {

void BubbleContainer::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_collider));
    v(ENGINE_FIELD(_blowParticles));
    v(ENGINE_FIELD(_overrideBlowParticles));
    v(ENGINE_FIELD(_presetedBubbles));
}

std::vector<SoapBubble*> BubbleContainer::pressets() const {
    std::vector<SoapBubble*> out;
    for (const engine::Ref<SoapBubble>& bubble : _presetedBubbles) {
        if (bubble) {
            out.push_back(bubble.Get());
        }
    }
    return out;
}

void BubbleContainer::SetupPreset(const BubbleConfig& config) {
    for (SoapBubble* bubble : pressets()) {
        bubble->Setup(config.ShowAnimationDuration, engine::Random::Range(config.MinSize, config.MaxSize));
        // Removing first keeps the handler registered once when SetupPreset runs again on the same
        // bubbles; otherwise OnBubbleBlow would run twice per burst.
        bubble->OnBlow().Remove(this, &BubbleContainer::OnBubbleBlow);
        bubble->OnBlow().Add(this, &BubbleContainer::OnBubbleBlow);
    }
}

void BubbleContainer::ShowBubbles(SoapType soapType) {
    if (_isShowing) {
        return;
    }
    _currentSoapType = soapType;
    _isShowing = true;
    for (SoapBubble* bubble : pressets()) {
        bubble->Show();
    }
    _showBubble.Raise();
}

bool BubbleContainer::TryOverrideSoapBubble(const SoapConfigData& soap) {
    if (!_isShowing || soap.Type == _currentSoapType) {
        return false;
    }
    _currentSoapType = soap.Type;
    // Passing true keeps _isShowing set and still raises HideBubble, so listeners get a hide and
    // then a show for one swap.
    BlowBubbles(true);
    for (SoapBubble* bubble : pressets()) {
        if (!soap.BubbleMesh.empty()) {
            bubble->SetMesh(soap.BubbleMesh);
        }
        bubble->SetMaterial(soap.PaintMaterial);
        bubble->Show();
    }
    _showBubble.Raise();
    return true;
}

void BubbleContainer::BlowBubbles(bool overSoap) {
    if (!_isShowing) {
        return;
    }
    for (SoapBubble* bubble : pressets()) {
        bubble->Blow(overSoap).Forget();
    }
    _hideBubble.Raise();
    _isShowing = overSoap;
}

void BubbleContainer::OnBubbleBlow(bool newSoap) {
    engine::ParticleSystem* system = newSoap ? _overrideBlowParticles.Get() : _blowParticles.Get();
    // The bubbles of a region burst together and each one calls this, so the first starts the
    // system and the others find it playing.
    if (system && !system->IsPlaying()) {
        system->Play();
    }
}

void BubbleContainer::SetBubbleMesh(const std::string& mesh) {
    for (SoapBubble* bubble : pressets()) {
        bubble->SetMesh(mesh);
    }
}

void BubbleContainer::SetBubbleColor(const engine::Color& color) {
    for (SoapBubble* bubble : pressets()) {
        bubble->SetMaterial(color);
    }
}

void BubbleContainer::UnSubscribe() {
    for (SoapBubble* bubble : pressets()) {
        bubble->OnBlow().Remove(this, &BubbleContainer::OnBubbleBlow);
    }
}

void BubbleContainer::SetColliderState(bool enabled) {
    if (_collider) {
        _collider->SetEnabled(enabled);
    }
}

void BubbleContainer::ClearFromMissingScripts() {
    std::erase_if(_presetedBubbles, [](const engine::Ref<SoapBubble>& bubble) { return !bubble; });
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::BubbleContainer);
