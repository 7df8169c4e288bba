/*
 * Implements object identity, the life block that Refs consult and the destroy token. Ending a
 * life nulls the block's pointer, while the block itself survives until its last reference is
 * released.
 */
#include "engine/core/Object.h"

#include "engine/core/CancellationTokenSource.h"

namespace engine {

namespace {
std::int64_t g_nextInstanceId = 0;
int g_immortalTarget = 0;
}  // namespace

namespace detail {
ObjectLife* LifeOf(const Object* object) noexcept {
    return object->_life;
}
// The count starts at 1 for no holder, so balanced Retain and Release calls never reach zero and
// delete this static. Its pointer is merely non-null and must not be used as an Object.
ObjectLife* ImmortalLife() noexcept {
    static ObjectLife life{reinterpret_cast<Object*>(&g_immortalTarget), 1};
    return &life;
}
}  // namespace detail

Object::Object() : _life(new detail::ObjectLife{this, 1}), _instanceId(++g_nextInstanceId) {}

// Delegates, so the copy gets its own id, life block and token state.
Object::Object(const Object&) : Object() {}

Object::~Object() {
    EndLife();
    detail::Release(_life);
}

bool Object::IsDestroyRequested() const noexcept {
    return _destroyRequested;
}

// Creates the source on first request; if cancellation came earlier, the new token is already
// cancelled.
CancellationToken Object::DestroyToken() const {
    if (!_destroySource) {
        _destroySource = std::make_unique<CancellationTokenSource>();
        if (_tokenCancelled)
            _destroySource->Cancel();
    }
    return _destroySource->Token();
}

void Object::Destroy(Object* object) {
    if (object && !object->_destroyRequested)
        object->RequestDestroy();
}

void Object::CancelDestroyToken() {
    if (_tokenCancelled)
        return;
    _tokenCancelled = true;
    if (_destroySource)
        _destroySource->Cancel();
}

void Object::EndLife() noexcept {
    _life->object = nullptr;
}

}  // namespace engine
