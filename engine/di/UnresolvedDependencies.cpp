/*
 * Keeps two pointers for each thread: the innermost live collector and the object being injected.
 * Both scope classes save the previous pointer when constructed and restore it when destroyed, so
 * they must end in reverse order on the thread that began them. A miss goes to the innermost
 * collector only.
 */
#include "engine/di/UnresolvedDependencies.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

thread_local UnresolvedDependencies* current = nullptr;
thread_local const GameObject* injecting = nullptr;

}  // namespace

UnresolvedDependencies::UnresolvedDependencies() : _outer(current) {
    current = this;
}

UnresolvedDependencies::~UnresolvedDependencies() {
    current = _outer;
}

std::string UnresolvedDependencies::Text() const {
    std::string text;
    for (const Miss& miss : _misses) {
        text += "\n  " + std::string(miss.optional ? "optional " : "") + miss.dependency + ", needed by " +
                miss.neededBy;
        if (!miss.object.empty()) {
            text += " on " + miss.object;
        }
    }
    return text;
}

bool UnresolvedDependencies::Active() {
    return current != nullptr;
}

void UnresolvedDependencies::Note(Miss miss) {
    if (current) {
        // Replaces any path the caller set, and stores it as text because the object may be gone
        // when the miss is read.
        miss.object = di_detail::InjectingObjectScope::CurrentPath();
        current->_misses.push_back(std::move(miss));
    }
}

namespace di_detail {

InjectingObjectScope::InjectingObjectScope(const GameObject& object) : _outer(injecting) {
    injecting = &object;
}

InjectingObjectScope::~InjectingObjectScope() {
    injecting = _outer;
}

std::string InjectingObjectScope::CurrentPath() {
    if (!injecting) {
        return {};
    }
    std::string path = injecting->Name();
    // Prepends each ancestor up to the root: "Mailbox" under "Street" becomes "Street/Mailbox".
    for (const Transform* parent = injecting->GetTransform().Parent(); parent; parent = parent->Parent()) {
        path = parent->GetGameObject().Name() + "/" + path;
    }
    return path;
}

}  // namespace di_detail

}  // namespace engine
