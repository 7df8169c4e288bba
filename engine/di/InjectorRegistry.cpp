/*
 * Keeps a process-wide map from a component's exact class to the function that injects it, filled
 * by Register and read by Find.
 */
#include "engine/di/InjectorRegistry.h"

#include <unordered_map>

namespace engine {

namespace {

// Built on first use, so static registrations elsewhere find it ready.
std::unordered_map<std::type_index, ComponentInjector>& Injectors() {
    static std::unordered_map<std::type_index, ComponentInjector> injectors;
    return injectors;
}

}  // namespace

void InjectorRegistry::Register(std::type_index type, ComponentInjector injector) {
    Injectors()[type] = injector;
}

ComponentInjector InjectorRegistry::Find(std::type_index type) {
    auto it = Injectors().find(type);
    return it == Injectors().end() ? nullptr : it->second;
}

}  // namespace engine
