#pragma once

namespace engine {

// A dependency that may be missing: it then arrives as an empty `std::shared_ptr`.
// Wraps a plain type or an Id: `engine::Optional<engine::Id<Sprite, "icon">>`.
template <class D>
struct Optional {
    using Dep = D;
};

}  // namespace engine
