#pragma once

// Advances the animators and aim constraints of the current Runtime once per frame. Internal.

#include <memory>
#include <vector>

namespace engine {
class Animator;
class MultiAimConstraint;
}  // namespace engine

namespace engine::anim_detail {

class AnimationSystem : public std::enable_shared_from_this<AnimationSystem> {
public:
    // The update hook's order in the Update phase: after tweens (400).
    static constexpr int UPDATE_ORDER = 500;

    // The system of the current Runtime, made on first use; null without a Runtime.
    static std::shared_ptr<AnimationSystem> Current();

    // Registrations last as long as the returned handle.
    std::shared_ptr<void> Add(Animator& animator);
    std::shared_ptr<void> Add(MultiAimConstraint& constraint);

    void Update(float deltaTime);

    std::size_t AnimatorCount() const;

private:
    std::vector<Animator*> _animators;
    std::vector<MultiAimConstraint*> _constraints;
    bool _updating = false;
};

}  // namespace engine::anim_detail
