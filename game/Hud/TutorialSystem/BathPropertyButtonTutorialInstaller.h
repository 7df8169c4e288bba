#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace game::TutorialSystem {

// In the game scene: while the need-button step is not done, binds its pointer, the slot of the main
// screen's bath button ("BathPropertyButton"), the background ("TutorialBackground") and the step's
// executor (made at once); once it is done it binds nothing and nothing shows.
class BathPropertyButtonTutorialInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(BathPropertyButtonTutorialInstaller)

public:
    ENGINE_FIELDS(BathPropertyButtonTutorialInstaller);

    void InstallBindings(engine::DiContainer& container) override;

private:
    engine::Ref<engine::ui::Image> _tutorialPointerImage;
    engine::Ref<engine::GameObject> _tutorialBackground;
};

}  // namespace game::TutorialSystem
