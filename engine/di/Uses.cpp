/*
 * Passes dependency pointers through a per-thread stack: a scope pushes an entry, a matching tag
 * claims it, and the scope's end pops it.
 */
#include "engine/di/Uses.h"

#include <vector>

namespace engine::di_detail {

namespace {
thread_local std::vector<PendingUses> pendingUses;
}

PendingUsesScope::PendingUsesScope(const void* tag, void* dependencies) {
    pendingUses.push_back({tag, dependencies, false});
}

PendingUsesScope::~PendingUsesScope() {
    pendingUses.pop_back();
}

void* TakePendingUses(const void* tag) {
    // Newest first, so the innermost scope wins; each entry is handed out once.
    for (auto it = pendingUses.rbegin(); it != pendingUses.rend(); ++it) {
        if (it->tag == tag && !it->taken) {
            it->taken = true;
            return it->dependencies;
        }
    }
    return nullptr;
}

}  // namespace engine::di_detail
