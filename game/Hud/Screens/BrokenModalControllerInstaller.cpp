/*
 * Connects the modal's controller to the container when the template is installed. The pictures go
 * into the outer container, while the modal goes into a sub-container, where the controller finds
 * both.
 */
#include "game/Hud/Screens/BrokenModalControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/Screens/BrokenModalController.h"
#include "game/Hud/Screens/BrokenModalData.h"

namespace game::Screens {

void BrokenModalControllerInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(BrokenModalData::Load());
    // The lambda may run later, so it holds a reference it can check instead of a bare this.
    engine::Ref<BrokenModalControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<BrokenModalController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (BrokenModalControllerInstaller* installer = self.Get()) {
                sub.BindInstance(installer->_brokenModal);
            }
            sub.BindInterfacesAndSelfTo<BrokenModalController>().AsSingle();
        })
        .AsSingle()
        .NonLazy();
}

void BrokenModalControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    // Required, since the controller does nothing without its modal.
    v(ENGINE_FIELD(_brokenModal), engine::Required);
}

}  // namespace game::Screens

ENGINE_REGISTER_COMPONENT(game::Screens::BrokenModalControllerInstaller);
