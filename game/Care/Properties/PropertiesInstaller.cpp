/*
 * Turns the editor's config record into bindings for the services around the needs. Load makes the
 * installer from the config, and InstallBindings then hands the container copies of the two fields
 * next to the service classes, which the container builds itself.
 */
#include "game/Care/Properties/PropertiesInstaller.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Care/Properties/PropertiesIconProvider.h"
#include "game/Care/Properties/PropertiesProvider.h"
#include "game/Care/Properties/PropertiesService.h"
#include "game/Care/Properties/PropertyActivityService.h"
#include "game/Care/Properties/PropertyVisualizingService.h"

namespace game::Properties {

std::shared_ptr<PropertiesInstaller> PropertiesInstaller::Load() {
    return std::make_shared<PropertiesInstaller>(
        *engine::LoadConfigOrDefault<PropertiesInstaller>("PropertiesInstaller"));
}

void PropertiesInstaller::InstallBindings(engine::DiContainer& container) {
    // The container shares a heap copy, so the injected config does not depend on the installer's
    // lifetime.
    container.BindInstance(std::make_shared<PropertyMinIdleConfig>(_propertyMinIdleConfig));
    container.BindInterfacesAndSelfTo<PropertiesService, IPropertiesService>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<PropertiesProvider, IPropertiesProvider>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<PropertyActivityService, IPropertyActivityService>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<PropertiesIconProvider, IPropertyIconProvider>().AsSingle().NonLazy();
    // The condition limits this list to the icon provider; a request for the same vector type from
    // elsewhere does not match this binding.
    container.BindInstance(std::make_shared<std::vector<PropertyIconData>>(_propertyIconData))
        .WhenInjectedInto<PropertiesIconProvider>();
    // Not marked NonLazy, unlike the services above, so this binding does not itself force an
    // early instance.
    container.BindInterfacesAndSelfTo<PropertyVisualizingService, IPropertyVisualizingService>().AsSingle();
}

void PropertiesInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_propertyMinIdleConfig));
    v(ENGINE_FIELD(_propertyIconData));
}

ENGINE_REGISTER_INSTALLER_MADE_BY(PropertiesInstaller, engine::InstallScope::Scene, 60,
                                  &PropertiesInstaller::Load);

}  // namespace game::Properties
