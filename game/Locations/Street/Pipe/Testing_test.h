/*
 * Builds the surroundings a gas pipe needs and spawns pipes in them. The GasPipe constructor binds
 * a config backed by a text map and a cat provider in a child of the street's container, then
 * starts that container; Spawn injects each new pipe from it.
 */
#pragma once

// The shipped gas pipe over the street props' fakes, with remote texts by key and a cat that is there at
// once. Included by tests only.

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Locations/Street/Props/Testing_test.h"
#include "game/Player/Cat/Cat.h"

namespace game::Locations::Street::Pipe::Testing {

class RemoteTexts final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    // An absent key gives a default-constructed variant; HasValue tells that apart from a stored
    // text.
    Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        const auto found = values.find(std::string(key));
        return found == values.end() ? Core::Services::RemoteConfig::ParameterVariant()
                                     : Core::Services::RemoteConfig::ParameterVariant(found->second);
    }
    bool HasValue(std::string_view key) override { return values.count(std::string(key)) > 0; }
    std::map<std::string, std::string> values;
};

class ReadyCat final : public Cat::ISpawnCatService {
public:
    Cat::Cat& GetCat() override { return *cat; }
    // The task is already finished, so code awaiting the cat has nothing to wait for; the
    // cancellation token is ignored.
    engine::Task<Cat::Cat*> GetCatAsync(engine::CancellationToken) override {
        return engine::Task<Cat::Cat*>::FromResult(cat);
    }
    Cat::Cat* cat = nullptr;
};

class GasPipe {
public:
    GasPipe() {
        cat->cat = &engine::GameObject::Create("Cat").AddComponent<Cat::Cat>();
        // Values are held as text here, so the number is written as a string.
        remote->values["streetPipeCooldown"] = "10";
        pipe->Bind<Core::Services::RemoteConfig::IRemoteConfigService>().FromInstance(remote);
        pipe->Bind<Cat::ISpawnCatService>().FromInstance(cat);
        pipe->Start();
    }
    engine::GameObject& Spawn(const engine::Vector3& position = {0, 0, 2}) {
        engine::InstantiateParams params;
        params.position = position;
        // Injection runs in the hook before the components awake, so that their services are there
        // from the first callback on.
        params.beforeAwake = [this](engine::GameObject& root) { pipe->InjectInstance(root); };
        return engine::Instantiate(street.world.assets.LoadTemplate("PF_GasPipe")->Root(), params);
    }

    Props::Testing::StreetProps street;
    // Created from street, so it has to be declared after it.
    std::shared_ptr<engine::DiContainer> pipe = street.street->CreateChild();
    std::shared_ptr<RemoteTexts> remote = std::make_shared<RemoteTexts>();
    std::shared_ptr<ReadyCat> cat = std::make_shared<ReadyCat>();
};

}  // namespace game::Locations::Street::Pipe::Testing
