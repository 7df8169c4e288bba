#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace game::Cat::PropsInteraction {

// Forbids picking up its prop while locked; a press on the locked prop shakes it and raises TryPicked.
class PickLocker final : public engine::Component {
    ENGINE_COMPONENT(PickLocker)

public:
    bool IsLocked() const { return _isLocked; }
    void SetIsLocked(bool locked) { _isLocked = locked; }
    void Lock() { _isLocked = true; }
    void Unlock() { _isLocked = false; }

    engine::Event<PickLocker*>& TryPicked() { return _tryPicked; }
    // Raises TryPicked, then restarts the squeeze of the prop's scale from its default scale.
    void ShakeAnimation();

    void Start() override;
    void OnDestroy() override;

private:
    bool _isLocked = false;
    engine::Event<PickLocker*> _tryPicked;
    engine::Vector3 _defaultScale = engine::Vector3::one;
    engine::Sequence _animationSequence;
};

}  // namespace game::Cat::PropsInteraction
