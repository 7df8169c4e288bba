/*
 * Provides the base behaviour of components: forwarding to the owning object, switching on and
 * off, default copying and destruction. State changes that need callbacks are handed to the
 * current Runtime. The copying defaults go through ComponentRegistry, which creates an instance by
 * type name and may hold a field copier.
 */
#include "engine/core/Component.h"

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/Transform.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const noexcept {
    return _gameObject->GetTransform();
}
const std::string& Component::Name() const noexcept {
    return _gameObject->Name();
}
bool Component::CompareTag(std::string_view tag) const noexcept {
    return _gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Before Awake, or on a Transform, only the flag changes and no callback is due. The null test
    // comes first because the last condition dereferences the object.
    if (!_gameObject || !_awoken || this == &_gameObject->GetTransform())
        return;
    // On an inactive object the flag is just remembered until activation.
    if (!_gameObject->ActiveInHierarchy())
        return;
    RuntimeImpl& rt = Runtime::Current().Impl();
    if (enabled) {
        rt.EnableComponent(*this);
    } else {
        rt.DisableComponent(*this);
    }
}

void Component::Fields(FieldVisitor&) {}

std::unique_ptr<Component> Component::NewInstance() const {
    return ComponentRegistry::Create(GetTypeName());
}

void Component::CopyTo(Component& copy, const CloneMap& map) const {
    // Without an installed copier nothing is copied here and the copy keeps its own state.
    if (const auto& copier = ComponentRegistry::GetFieldCopier())
        copier(*this, copy, map);
}

void Component::RequestDestroy() {
    // Refused before anything is marked, so the Transform stays fully usable.
    if (_gameObject && this == &_gameObject->GetTransform()) {
        Log::Error("Can't destroy Transform component of '{0}'. Destroy the game object instead.", Name());
        return;
    }
    // Marked at once, whereas the teardown itself waits in the Runtime's queue.
    MarkDestroyRequested();
    Runtime::Current().Impl().QueueDestroy(*this);
}

}  // namespace engine
