#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Modals/BrokenModal/BrokenModal.h"

namespace game::Screens {

// On the broken modal's template: binds BrokenModalData (content/configs) and the modal's controller,
// made at once in a sub-container holding the modal.
class BrokenModalControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(BrokenModalControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(BrokenModalControllerInstaller);

private:
    engine::Ref<UI::Root::Modals::BrokenModal> _brokenModal;
};

}  // namespace game::Screens
