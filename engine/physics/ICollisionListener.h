#pragma once

namespace engine {

class Collision;

// Implemented by components that want collision events of their object's body (see Collider.h for
// who receives what). The defaults do nothing, so a component overrides only what it needs.
class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace engine
