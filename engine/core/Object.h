#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/CancellationToken.h"

namespace engine {

class Object;
template <class T>
class Ref;

namespace detail {
// Control block shared by an object and its Refs. `object` turns null when the object is destroyed.
// Reference counts are not atomic: Refs belong to the main thread.
struct ObjectLife {
    Object* object = nullptr;
    std::uint32_t refs = 1;
};
inline void Retain(ObjectLife* life) noexcept {
    if (life)
        ++life->refs;
}
inline void Release(ObjectLife* life) noexcept {
    if (life && --life->refs == 0)
        delete life;
}
ObjectLife* LifeOf(const Object* object) noexcept;
// The life block used for Refs to things that are not engine objects: never dies.
ObjectLife* ImmortalLife() noexcept;
}  // namespace detail

// Base of GameObject and Component: identity, the alive state seen by Ref<T>, and the destroy token.
//
// Destroy() is deferred: the object stays usable until the end of the frame, when it is destroyed
// (see Runtime.h). From then on every Ref to it reads null and its destroy token is cancelled.
// Copying an Object (done by component clones) gives the copy a new identity.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) noexcept { return *this; }
    virtual ~Object();

    // A number unique among the objects of this process.
    std::int64_t GetInstanceId() const noexcept { return _instanceId; }
    // True after Destroy() was called on this object (or on its game object / an ancestor).
    bool IsDestroyRequested() const noexcept;
    // Cancelled when this object is destroyed (before its OnDestroy runs).
    CancellationToken DestroyToken() const;
    // Stable class name (see TypeName.h); used in logs.
    virtual std::string_view GetTypeName() const noexcept = 0;

    // Queues the object for destruction at the end of the frame. Null is ignored.
    // A GameObject takes its whole subtree along; a Component is removed from its object.
    static void Destroy(Object* object);
    static void Destroy(Object& object) { Destroy(&object); }
    template <class T>
    static void Destroy(const Ref<T>& ref) {
        Destroy(ref.GetObject());
    }

protected:
    // Called by Destroy(); GameObject and Component queue themselves.
    virtual void RequestDestroy() = 0;
    void MarkDestroyRequested() noexcept { _destroyRequested = true; }

private:
    friend detail::ObjectLife* detail::LifeOf(const Object*) noexcept;
    friend class RuntimeImpl;
    friend class GameObject;
    // Cancels the destroy token (also for tokens asked for later).
    void CancelDestroyToken();
    // Ends the object's life: Refs read null.
    void EndLife() noexcept;

    detail::ObjectLife* _life;
    std::int64_t _instanceId;
    bool _destroyRequested = false;
    bool _tokenCancelled = false;
    mutable std::unique_ptr<CancellationTokenSource> _destroySource;
};

}  // namespace engine
