#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class Image;
}

namespace game::Utils::UI {

// Loops a fade of its image's alpha: at once to the minimum, up to 1 in half the duration, back down
// in the other half.
class BlinkImage final : public engine::Component {
public:
    ENGINE_COMPONENT(BlinkImage)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(BlinkImage);

private:
    engine::Ref<engine::ui::Image> _image;
    float _minFade = 0.0f;
    float _duration = 2.0f;
    engine::Sequence _sequence;
};

}  // namespace game::Utils::UI
