#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/di/TypeTag.h"

namespace engine {

// The container an installer fills: the project container, made at start for the whole run, or the
// container of the game scene, a child of the project container.
enum class InstallScope { Project, Scene };

// Installer classes by the container they fill (process wide), so that the application installs them
// without a list of its own. An installer registers with one declaration at namespace scope in its .cpp:
//
//     ENGINE_REGISTER_INSTALLER(game::Inventory::InventoryInstaller, engine::InstallScope::Scene, 290);
//
// or, when the application makes it another way than by its default constructor,
//
//     ENGINE_REGISTER_INSTALLER_MADE_BY(PropertiesInstaller, engine::InstallScope::Scene, 110,
//                                       &PropertiesInstaller::Load);
//
// The rank orders the installers of one scope, lowest first. A container keeps the order of its bindings
// for making them, for Initialize and (reversed) for Dispose, so the installers of a scope never share a
// rank: CheckUniqueRanks throws naming both classes (GameApplication calls it at start). The libraries are
// linked as for components (whole archives, or shared ones loaded with --no-as-needed), so the linker
// keeps these registrations.
class InstallerRegistry {
public:
    // Makes the installer and installs it into the container, which keeps it.
    using InstallFunction = void (*)(DiContainer& container);

    struct Entry {
        const std::type_info* type = nullptr;
        std::string name;
        InstallScope scope = InstallScope::Project;
        int rank = 0;
        InstallFunction install = nullptr;
    };

    static void Register(Entry entry);
    // The scope's installers, by rank.
    static std::vector<Entry> Entries(InstallScope scope);
    // Makes each of the scope's installers, by rank, and installs it into the container (which keeps it).
    static void InstallAll(InstallScope scope, DiContainer& container);
    // Throws std::logic_error naming the classes when two installers of one scope share a rank or one
    // class registered twice (reported once; the first registration stays).
    static void CheckUniqueRanks();
};

namespace detail {

template <class T>
void InstallNew(DiContainer& container) {
    container.Install<T>();
}

// A copy of what MAKE gives, kept by the container.
template <class T, std::shared_ptr<T> (*MAKE)()>
void InstallMade(DiContainer& container) {
    const std::shared_ptr<T> made = MAKE();
    if (!made) {
        throw DiError("the maker of " + di_detail::NameOf<T>() + " gave no installer");
    }
    container.Install<T>(*made);
}

struct InstallerRegistrar {
    template <class T>
    InstallerRegistrar(const T*, InstallScope scope, int rank, InstallerRegistry::InstallFunction install) {
        static_assert(std::is_base_of_v<Installer, T>, "ENGINE_REGISTER_INSTALLER takes an Installer");
        InstallerRegistry::Register({&typeid(T), di_detail::NameOf<T>(), scope, rank, install});
    }
};

}  // namespace detail

}  // namespace engine

// At namespace scope in the installer's .cpp: installs it, by its rank, into every container of the scope.
#define ENGINE_REGISTER_INSTALLER(Type, Scope, Rank)                                           \
    [[maybe_unused]] static const ::engine::detail::InstallerRegistrar ENGINE_REGISTRY_CONCAT( \
        engineInstallerRegistrar_, __LINE__) {                                                 \
        static_cast<const Type*>(nullptr), Scope, Rank, &::engine::detail::InstallNew<Type>    \
    }

// As ENGINE_REGISTER_INSTALLER, the installer a copy of what `Make` gives (a function returning
// std::shared_ptr<Type>).
#define ENGINE_REGISTER_INSTALLER_MADE_BY(Type, Scope, Rank, Make)                                 \
    [[maybe_unused]] static const ::engine::detail::InstallerRegistrar ENGINE_REGISTRY_CONCAT(     \
        engineInstallerRegistrar_, __LINE__) {                                                     \
        static_cast<const Type*>(nullptr), Scope, Rank, &::engine::detail::InstallMade<Type, Make> \
    }
