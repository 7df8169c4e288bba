#include "engine/core/ComponentRegistry.h"

#include <map>

namespace engine {

namespace {
struct RegistryState {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    ComponentRegistry::FieldCopier copier;
};
RegistryState& State() {
    static RegistryState state;
    return state;
}
}  // namespace

void ComponentRegistry::Register(std::string name, Factory factory) {
    State().factories[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Contains(std::string_view name) {
    return State().factories.find(name) != State().factories.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = State().factories.find(name);
    if (it == State().factories.end() || !it->second)
        return nullptr;
    return it->second();
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : State().factories)
        names.push_back(name);
    return names;
}

void ComponentRegistry::SetFieldCopier(FieldCopier copier) {
    State().copier = std::move(copier);
}
const ComponentRegistry::FieldCopier& ComponentRegistry::GetFieldCopier() {
    return State().copier;
}

}  // namespace engine
