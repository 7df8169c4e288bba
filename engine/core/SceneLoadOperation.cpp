/*
 * Holds the completion side of a scene load: callbacks wait in the shared state until Complete
 * runs them once, and an exception from one is logged without stopping the others.
 */
#include "engine/core/SceneLoadOperation.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

SceneLoadOperation::SceneLoadOperation() : _state(std::make_shared<State>()) {}

void SceneLoadOperation::OnCompleted(std::function<void()> callback) const {
    if (!callback)
        return;
    if (_state->done) {
        try {
            callback();
        } catch (...) {
            Log::Exception(std::current_exception(), "Scene load callback");
        }
        return;
    }
    _state->callbacks.push_back(std::move(callback));
}

void SceneLoadOperation::Complete(Scene* scene, std::string error) const {
    if (_state->done)
        return;
    _state->done = true;
    _state->scene = scene;
    _state->error = std::move(error);
    // The list is moved out after done is set, so a callback that registers another runs it at
    // once instead of growing the vector being iterated.
    auto callbacks = std::move(_state->callbacks);
    _state->callbacks.clear();
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (...) {
            Log::Exception(std::current_exception(), "Scene load callback");
        }
    }
}

}  // namespace engine
