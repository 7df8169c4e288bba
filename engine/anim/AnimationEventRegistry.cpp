/*
 * Keeps a process-wide table from method name to invokers and runs a fired event through it.
 * Dispatch offers the event to the object's components in order, and an invoker answers whether
 * the component was of its class.
 */
#include "engine/anim/AnimationEventRegistry.h"

#include <map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Created on first use, so a registration made during static initialisation finds the table ready.
std::map<std::string, std::vector<AnimationEventRegistry::Invoker>, std::less<>>& Receivers() {
    static std::map<std::string, std::vector<AnimationEventRegistry::Invoker>, std::less<>> receivers;
    return receivers;
}

}  // namespace

void AnimationEventRegistry::Add(std::string name, Invoker invoker) {
    Receivers()[std::move(name)].push_back(std::move(invoker));
}

void AnimationEventRegistry::Clear() {
    Receivers().clear();
}

bool AnimationEventRegistry::Dispatch(GameObject& object, const AnimationEvent& event) {
    auto it = Receivers().find(event.functionName);
    if (it == Receivers().end())
        return false;
    // A copy, because a called method may add or clear registrations while the loop runs.
    const std::vector<Invoker> invokers = it->second;
    bool received = false;
    // The count is read again at each step, as a called method may add or remove components.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        for (const Invoker& invoke : invokers) {
            if (invoke(component, event)) {
                received = true;
                // A component takes the event once, through the first matching invoker, even if
                // several are registered for its bases.
                break;
            }
        }
    }
    return received;
}

}  // namespace engine
