/*
 * Collects installer entries during static registration and later runs those of one scope in rank
 * order. Register keeps an entry only if its class is new and its rank is free in its scope;
 * otherwise it records a message, which CheckUniqueRanks later throws. InstallAll does not look at
 * the messages, so the check has to be called separately.
 */
#include "engine/di/InstallerRegistry.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

struct RegistryState {
    std::vector<InstallerRegistry::Entry> entries;
    std::vector<std::string> conflicts;
};

// A function-local static is ready for the first registrar, whichever source file's statics run
// first.
RegistryState& State() {
    static RegistryState state;
    return state;
}

const char* ScopeName(InstallScope scope) {
    return scope == InstallScope::Project ? "project" : "scene";
}

}  // namespace

void InstallerRegistry::Register(Entry entry) {
    RegistryState& state = State();
    for (const Entry& other : state.entries) {
        if (*other.type == *entry.type) {
            state.conflicts.push_back("the installer " + entry.name + " is registered twice");
            return;
        }
        if (other.scope == entry.scope && other.rank == entry.rank) {
            // Static registration runs before main, where throwing would end the process without a word.
            state.conflicts.push_back("the " + std::string(ScopeName(entry.scope)) + " installers " +
                                      other.name + " and " + entry.name + " share the rank " +
                                      std::to_string(entry.rank));
            return;
        }
    }
    state.entries.push_back(std::move(entry));
}

std::vector<InstallerRegistry::Entry> InstallerRegistry::Entries(InstallScope scope) {
    std::vector<Entry> entries;
    for (const Entry& entry : State().entries) {
        if (entry.scope == scope) {
            entries.push_back(entry);
        }
    }
    // Register refuses equal ranks within a scope, so the unstable sort still gives one fixed
    // order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
    return entries;
}

void InstallerRegistry::InstallAll(InstallScope scope, DiContainer& container) {
    for (const Entry& entry : Entries(scope)) {
        entry.install(container);
    }
}

void InstallerRegistry::CheckUniqueRanks() {
    // Taking the messages out empties the list, so a second call passes.
    const std::vector<std::string> conflicts = std::exchange(State().conflicts, {});
    if (conflicts.empty()) {
        return;
    }
    std::string text = conflicts.front();
    for (std::size_t i = 1; i < conflicts.size(); ++i) {
        text += "; " + conflicts[i];
    }
    throw std::logic_error(text);
}

}  // namespace engine
