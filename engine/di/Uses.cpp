#include "engine/di/Uses.h"

#include <vector>

#include "engine/di/DiError.h"

namespace engine::di_detail {

namespace {
thread_local std::vector<PendingUses> pendingUses;
}

PendingUsesScope::PendingUsesScope(const void* list, void* dependencies) {
    pendingUses.push_back({list, dependencies, false});
}

PendingUsesScope::~PendingUsesScope() {
    pendingUses.pop_back();
}

void* TakePendingUses(const void* list) {
    for (auto it = pendingUses.rbegin(); it != pendingUses.rend(); ++it) {
        if (it->list == list && !it->taken) {
            it->taken = true;
            return it->dependencies;
        }
    }
    return nullptr;
}

void ThrowNotGiven(const std::string& dependency) {
    throw DiError("Get<" + dependency + ">(): the object was not given its dependencies");
}

}  // namespace engine::di_detail
