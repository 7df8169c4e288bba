#pragma once

#include <memory>

#include "engine/di/Installer.h"
#include "game/World/InteractableObjectsBase/ObjectConfigs.h"

namespace engine {
class Template;
}

namespace game::InteractableObjectsBase {

// Binds the puddle template under its id, the effects and states configurations, their repositories,
// the state applier and the effect appliers. Without an asset a configuration is empty (logged).
class InteractableFunctionalityInstaller final : public engine::Installer {
public:
    static constexpr const char* PUDDLE_TEMPLATE_KEY = "PF_WaterPuddle";

    InteractableFunctionalityInstaller();
    InteractableFunctionalityInstaller(std::shared_ptr<engine::Template> puddle,
                                       std::shared_ptr<EffectsConfig> effects,
                                       std::shared_ptr<StatesConfig> states);
    void InstallBindings(engine::DiContainer& container) override;

private:
    std::shared_ptr<engine::Template> _puddle;
    std::shared_ptr<EffectsConfig> _effects;
    std::shared_ptr<StatesConfig> _states;
};

// Binds the statable-object repository with the StatableObjectSet's list.
class StatableObjectRepositoryInstaller final : public engine::Installer {
public:
    StatableObjectRepositoryInstaller();
    explicit StatableObjectRepositoryInstaller(std::shared_ptr<StatableObjectSet> set);
    void InstallBindings(engine::DiContainer& container) override;

private:
    std::shared_ptr<StatableObjectSet> _set;
};

}  // namespace game::InteractableObjectsBase
