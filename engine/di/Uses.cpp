#include "engine/di/Uses.h"

#include <vector>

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

}  // namespace engine::di_detail
