/*
 * Keeps one process-wide table from component names to classes and factories, and another from
 * types to injectors. Registration fills both, often before main, while lookups by name or type
 * read them later. When a different class claims a taken name, the clash is only noted as text,
 * and CheckUniqueNames turns the collected notes into one exception.
 */
#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

std::string ClassName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free, which accepts
    // null. On failure the mangled name is used.
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : type.name();
    std::free(text);
    return name;
}

struct Entry {
    const std::type_info* type;
    ComponentRegistry::Factory factory;
};

struct RegistryState {
    // The transparent comparator lets find take a string_view without building a string, and the
    // ordered map makes Names return sorted names.
    std::map<std::string, Entry, std::less<>> factories;
    std::unordered_map<std::type_index, ComponentInjector> injectors;
    std::vector<std::string> conflicts;
    ComponentRegistry::FieldCopier copier;
};

// Built on first use, so registrars in other translation units find it ready whatever order static
// initialisation takes.
RegistryState& State() {
    static RegistryState state;
    return state;
}

}  // namespace

void ComponentRegistry::Register(const std::type_info& type, std::string name, Factory factory,
                                 ComponentInjector injector) {
    RegistryState& state = State();
    auto it = state.factories.find(name);
    if (it != state.factories.end()) {
        // Registering the same class again returns quietly and keeps the first factory and
        // injector.
        if (*it->second.type != type) {
            // Static registration runs before main, where throwing would end the process without a word.
            state.conflicts.push_back("the component name \"" + name + "\" is registered by both " +
                                      ClassName(*it->second.type) + " and " + ClassName(type));
        }
        return;
    }
    state.factories.emplace(std::move(name), Entry{&type, std::move(factory)});
    if (injector) {
        state.injectors[std::type_index(type)] = injector;
    }
}

bool ComponentRegistry::Contains(std::string_view name) {
    return State().factories.find(name) != State().factories.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = State().factories.find(name);
    // Calling an empty std::function would throw, so a name without a factory also gives nullptr.
    if (it == State().factories.end() || !it->second.factory)
        return nullptr;
    return it->second.factory();
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : State().factories)
        names.push_back(name);
    return names;
}

ComponentInjector ComponentRegistry::FindInjector(std::type_index type) {
    auto it = State().injectors.find(type);
    return it == State().injectors.end() ? nullptr : it->second;
}

void ComponentRegistry::CheckUniqueNames() {
    // Reported once: the names stay with their first classes.
    const std::vector<std::string> conflicts = std::exchange(State().conflicts, {});
    if (conflicts.empty())
        return;
    std::string text = conflicts.front();
    for (std::size_t i = 1; i < conflicts.size(); ++i)
        text += "; " + conflicts[i];
    throw std::logic_error(text);
}

void ComponentRegistry::SetFieldCopier(FieldCopier copier) {
    State().copier = std::move(copier);
}
const ComponentRegistry::FieldCopier& ComponentRegistry::GetFieldCopier() {
    return State().copier;
}

}  // namespace engine
