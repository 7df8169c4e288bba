/*
 * Registers the objects behind the mega-pack modal: the icon set and the variant templates as
 * ready instances, then the two content providers, then the modal controller. The controller is
 * resolved through a sub-container, and the modal itself is bound only there, not in the outer
 * container.
 */
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackModalControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackProviders.h"

namespace game::OffersSystem::MegaPack {

void MegaPackModalControllerInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(MegaPackIconSet::Load());
    // Binds a copy, so later changes to _variants do not reach it.
    container.BindInstance(std::make_shared<MegaPackVariantTemplates>(_variants));
    container.BindInterfacesAndSelfTo<MegaPackIconProvider, IMegaPackIconProvider>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<MegaPackFeaturesProvider, IMegaPackFeaturesProvider>()
        .AsSingle()
        .NonLazy();
    engine::Ref<MegaPackModalControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<MegaPackModalController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            // The callback holds a Ref instead of a raw this and checks it before reading _modal.
            // If it gives null, the controller is still bound but the modal is not.
            if (MegaPackModalControllerInstaller* installer = self.Get()) {
                sub.BindInstance(installer->_modal);
            }
            sub.BindInterfacesAndSelfTo<MegaPackModalController>().AsSingle();
        })
        .AsSingle()
        .NonLazy();
}

void MegaPackModalControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_modal), engine::Required);
    v(ENGINE_FIELD(_variants));
}

}  // namespace game::OffersSystem::MegaPack

ENGINE_REGISTER_COMPONENT(game::OffersSystem::MegaPack::MegaPackModalControllerInstaller);
