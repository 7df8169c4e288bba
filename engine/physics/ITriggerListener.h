#pragma once

namespace engine {

class Collider;

// Implemented by components that want trigger events of their object's colliders or body (see
// Collider.h). The argument is the other collider. The defaults do nothing.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
