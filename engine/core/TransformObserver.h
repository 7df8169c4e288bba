#pragma once

namespace engine {

class Transform;

// Told when the observed transform, or one of its ancestors, gets another local position, rotation
// or scale (compared bit for bit) or another parent, and when the object's layer changes. One
// transform at a time; observing stops by itself when either side goes. TransformChanged must not
// change the hierarchy.
class TransformObserver {
public:
    TransformObserver() = default;
    TransformObserver(const TransformObserver&) = delete;
    TransformObserver& operator=(const TransformObserver&) = delete;

    // Starts observing `transform` (null: stops), instead of the one observed before.
    void Observe(Transform* transform);
    Transform* Observed() const noexcept { return _observed; }

    virtual void TransformChanged() = 0;

protected:
    virtual ~TransformObserver();

private:
    friend class Transform;

    Transform* _observed = nullptr;
};

}  // namespace engine
