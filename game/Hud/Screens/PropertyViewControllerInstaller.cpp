/*
 * Binds a need bar's controller through a sub-container, so that several bars can each bind their
 * own view and need type without meeting in the outer container. The outer binding runs
 * InstallDeps on the sub-container, which binds the controller once more beside what it needs.
 */
#include "game/Hud/Screens/PropertyViewControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/Screens/PropertyViewController.h"

namespace game::Screens {

void PropertyViewControllerInstaller::InstallBindings(engine::DiContainer& container) {
    engine::Ref<PropertyViewControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<PropertyViewController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (PropertyViewControllerInstaller* installer = self.Get()) {
                installer->InstallDeps(sub);
            }
        })
        .AsSingle()
        .NonLazy();
}

void PropertyViewControllerInstaller::InstallDeps(engine::DiContainer& container) {
    container.BindInstance(_propertyLevelView);
    container.BindInstance(Properties::PropertyType(_propertyType));
    container.BindInterfacesAndSelfTo<PropertyViewController>().AsSingle();
}

void PropertyViewControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_propertyLevelView), engine::Required);
    v(ENGINE_FIELD(_propertyType));
}

}  // namespace game::Screens

ENGINE_REGISTER_COMPONENT(game::Screens::PropertyViewControllerInstaller);
