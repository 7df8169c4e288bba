#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Hud/TutorialSystem/TutorialButtonTarget.h"

namespace engine::ui {
class Button;
}

namespace game::TutorialSystem {

inline constexpr char BATH_PROPERTY_BUTTON_ID[] = "BathPropertyButton";
using BathPropertyButtonTarget = engine::Id<TutorialButtonTarget, BATH_PROPERTY_BUTTON_ID>;

// On the main screen's bath need button: hands the button to the need-button step of the tutorial while
// that step is bound (it is not once the step is done).
class BathPropertyTutorialButton final : public engine::Uses<engine::Optional<BathPropertyButtonTarget>>,
                                         public engine::Component {
    ENGINE_COMPONENT(BathPropertyTutorialButton)

public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(BathPropertyTutorialButton);

private:
    engine::Ref<engine::ui::Button> _button;
};

}  // namespace game::TutorialSystem
