#pragma once

// The local poses along a transform's parent chain, taken to tell cheaply whether anything derived from
// the chain (world pose, world scale, pose relative to an ancestor) can differ from when it was taken.
// Values are compared bit for bit, so an unchanged chain gives the same results again. Internal to
// engine/physics.

#include <cstring>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::physics_detail {

class TransformChain {
public:
    // Whether `transform` and its ancestors are the ones taken, with the same local poses.
    bool Matches(const Transform& transform) const noexcept {
        std::size_t i = 0;
        for (const Transform* t = &transform; t != nullptr; t = t->Parent(), ++i) {
            if (i == _links.size() || !_links[i].Same(*t))
                return false;
        }
        return i == _links.size();
    }
    void Take(const Transform& transform) {
        _links.clear();
        for (const Transform* t = &transform; t != nullptr; t = t->Parent())
            _links.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
    }

private:
    struct Link {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;

        bool Same(const Transform& t) const noexcept {
            return transform == &t && Bits(position, t.LocalPosition()) &&
                   Bits(rotation, t.LocalRotation()) && Bits(scale, t.LocalScale());
        }
    };
    template <class V>
    static bool Bits(const V& a, const V& b) noexcept {
        static_assert(sizeof(V) % sizeof(float) == 0, "made of floats only");
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }

    std::vector<Link> _links;
};

}  // namespace engine::physics_detail
