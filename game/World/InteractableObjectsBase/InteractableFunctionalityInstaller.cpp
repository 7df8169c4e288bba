/*
 * Loads the configuration data when the installers are constructed and hands it to the scene's
 * container when they are installed. The two installers complement each other: an emitter needs
 * the effects repository and the appliers from one and the statable-object repository from the
 * other. The data is bound as plain instances, while the repositories and services are bound as
 * single shared objects under both their interface and their own class.
 */
#include "game/World/InteractableObjectsBase/InteractableFunctionalityInstaller.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/World/InteractableObjectsBase/EffectAppliersService.h"
#include "game/World/InteractableObjectsBase/Repositories.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/InteractableObjectsBase/StateApplierService.h"

namespace game::InteractableObjectsBase {

namespace {

template <class T>
std::shared_ptr<T> LoadOrEmpty() {
    return engine::LoadConfigOrDefault<T>("InteractableFunctionalityInstaller");
}

// Gives null both without a current Assets and when loading throws; the exception stops here, so a
// missing puddle does not keep the other bindings from being made.
std::shared_ptr<engine::Template> LoadPuddle() {
    if (engine::Assets* assets = engine::Assets::TryCurrent()) {
        try {
            return assets->LoadTemplate(InteractableFunctionalityInstaller::PUDDLE_TEMPLATE_KEY);
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "InteractableFunctionalityInstaller");
        }
    }
    return nullptr;
}

}  // namespace

InteractableFunctionalityInstaller::InteractableFunctionalityInstaller()
    : InteractableFunctionalityInstaller(LoadPuddle(), LoadOrEmpty<EffectsConfig>(),
                                         LoadOrEmpty<StatesConfig>()) {}

// Takes ready-made data and touches no assets; the default constructor loads everything and then
// delegates here.
InteractableFunctionalityInstaller::InteractableFunctionalityInstaller(
    std::shared_ptr<engine::Template> puddle, std::shared_ptr<EffectsConfig> effects,
    std::shared_ptr<StatesConfig> states)
    : _puddle(std::move(puddle)), _effects(std::move(effects)), _states(std::move(states)) {}

void InteractableFunctionalityInstaller::InstallBindings(engine::DiContainer& container) {
    // A null puddle leaves the id unbound instead of bound to null, so whoever asks for that id
    // must cope with its absence.
    if (_puddle) {
        container.BindInstance(_puddle).WithId(WATER_PUDDLE_ID);
    }
    container.BindInstance(_effects);
    container.BindInstance(_states);
    container.BindInterfacesAndSelfTo<PersistentEffectsRepository, IPersistentEffectsRepository>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<PersistentStatesRepository, IPersistentStatesRepository>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<StateApplierService, IStateApplierService>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<EffectAppliersService, IEffectAppliersService>().AsSingle().NonLazy();
}

StatableObjectRepositoryInstaller::StatableObjectRepositoryInstaller()
    : StatableObjectRepositoryInstaller(LoadOrEmpty<StatableObjectSet>()) {}

// The set must not be null, because InstallBindings dereferences it without a check.
StatableObjectRepositoryInstaller::StatableObjectRepositoryInstaller(std::shared_ptr<StatableObjectSet> set)
    : _set(std::move(set)) {}

void StatableObjectRepositoryInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<StatableObjectRepository, IStatableObjectRepository>()
        .AsSingle()
        .NonLazy();
    // The list is copied out of the set, so later changes to _set do not reach the repository.
    // WhenInjectedInto limits this binding to the repository, and other classes go through its
    // interface.
    container.BindInstance(std::make_shared<StatableObjectDataList>(_set->StatableObjectDataSet))
        .WhenInjectedInto<StatableObjectRepository>();
}

ENGINE_REGISTER_INSTALLER(StatableObjectRepositoryInstaller, engine::InstallScope::Scene, 80);
ENGINE_REGISTER_INSTALLER(InteractableFunctionalityInstaller, engine::InstallScope::Scene, 90);

}  // namespace game::InteractableObjectsBase
