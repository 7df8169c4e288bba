#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/Care/WashingZone/BubbleConfig.h"
#include "game/Care/WashingZone/SoapBubble.h"
#include "game/Care/WashingZone/SoapConfig.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game::WashingZone {

// One bubble region of the washing cat: a trigger that a soap lathers and a drop rinses, with its bubbles.
class BubbleContainer final : public engine::Component {
    ENGINE_COMPONENT(BubbleContainer)

public:
    ENGINE_FIELDS(BubbleContainer);

    engine::Event<>& ShowBubble() { return _showBubble; }
    engine::Event<>& HideBubble() { return _hideBubble; }

    // New sizes for every bubble, the config's grow time, and the particle handler on each bubble.
    void SetupPreset(const BubbleConfig& config);
    // Lathers an unlathered region with the soap's kind.
    void ShowBubbles(SoapType soapType);
    // Re-lathers a lathered region with another kind; false when unlathered or of the same kind.
    bool TryOverrideSoapBubble(const SoapConfigData& soap);
    // Bursts a lathered region's bubbles; with overSoap it stays lathered (a new soap replaces the lather).
    void BlowBubbles(bool overSoap);
    void SetBubbleMesh(const std::string& mesh);
    void SetBubbleColor(const engine::Color& color);
    void UnSubscribe();
    void SetColliderState(bool enabled);
    // Drops empty entries of the bubble list.
    void ClearFromMissingScripts();

    bool IsShowing() const { return _isShowing; }
    SoapType CurrentSoapType() const { return _currentSoapType; }
    std::vector<SoapBubble*> pressets() const;

private:
    void OnBubbleBlow(bool newSoap);

    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::ParticleSystem> _blowParticles;
    engine::Ref<engine::ParticleSystem> _overrideBlowParticles;
    std::vector<engine::Ref<SoapBubble>> _presetedBubbles;
    bool _isShowing = false;
    SoapType _currentSoapType = SoapType::BLUE;
    engine::Event<> _showBubble;
    engine::Event<> _hideBubble;
};

}  // namespace game::WashingZone
