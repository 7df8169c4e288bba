#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Screens/LoadingCurtainScreen/LoadingCurtainScreen.h"

namespace game::Screens {

// On the loading curtain's template: binds its controller, made at once in a sub-container holding the
// curtain and LoadingScreenSpritesConfig (content/configs).
class LoadingCurtainScreenControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(LoadingCurtainScreenControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(LoadingCurtainScreenControllerInstaller);

private:
    engine::Ref<UI::Root::Screens::LoadingCurtainScreen> _loadingCurtainScreen;
};

}  // namespace game::Screens
