/*
 * Runs animators and then aim constraints once per frame for each Runtime. Current finds or makes
 * the system of the current Runtime and hooks it into that Runtime's loop, which keeps it alive.
 * Add hands out a handle whose release sets the list entry to null; Update skips such entries and
 * removes them at its end, so the lists do not shrink while they are walked.
 */
#include "engine/anim/detail/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine::anim_detail {

namespace {

// Holds the system weakly, so the loop hook and the handles decide how long it lives.
struct RuntimeSystem {
    Runtime* runtime;
    std::weak_ptr<AnimationSystem> system;
    std::shared_ptr<bool> orphaned;
};

std::vector<RuntimeSystem>& Systems() {
    static std::vector<RuntimeSystem> systems;
    return systems;
}

// Owned by the loop hook. When the loop drops the hook, the destructor marks the system orphaned,
// even if handles still keep the system itself alive.
struct LoopHolder {
    std::shared_ptr<AnimationSystem> system;
    std::shared_ptr<bool> orphaned;
    LoopHolder(std::shared_ptr<AnimationSystem> s, std::shared_ptr<bool> o)
        : system(std::move(s)), orphaned(std::move(o)) {}
    LoopHolder(const LoopHolder&) = delete;
    LoopHolder& operator=(const LoopHolder&) = delete;
    ~LoopHolder() { *orphaned = true; }
};

// The handle points at the item without owning it; its deleter only clears the list entry.
// Capturing system keeps the referenced list alive until the last handle is gone.
template <class T>
std::shared_ptr<void> Registration(std::shared_ptr<AnimationSystem> system, std::vector<T*>& list, T& item) {
    list.push_back(&item);
    return std::shared_ptr<void>(&item, [system, &list](void* p) {
        auto it = std::find(list.begin(), list.end(), static_cast<T*>(p));
        if (it != list.end())
            *it = nullptr;
    });
}

}  // namespace

std::shared_ptr<AnimationSystem> AnimationSystem::Current() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime)
        return nullptr;
    auto& systems = Systems();
    // Comes before the search, because a new Runtime may get the address of a destroyed one and
    // must not be given its old system.
    std::erase_if(systems, [](const RuntimeSystem& s) { return *s.orphaned || s.system.expired(); });
    for (const RuntimeSystem& s : systems) {
        if (s.runtime == runtime) {
            if (auto system = s.system.lock())
                return system;
        }
    }
    auto system = std::make_shared<AnimationSystem>();
    auto orphaned = std::make_shared<bool>(false);
    auto holder = std::make_shared<LoopHolder>(system, orphaned);
    runtime->Loop().Add(LoopPhase::Update, UPDATE_ORDER,
                        [holder] { holder->system->Update(Time::DeltaTime()); });
    systems.push_back({runtime, system, orphaned});
    return system;
}

std::shared_ptr<void> AnimationSystem::Add(Animator& animator) {
    return Registration(shared_from_this(), _animators, animator);
}

std::shared_ptr<void> AnimationSystem::Add(MultiAimConstraint& constraint) {
    return Registration(shared_from_this(), _constraints, constraint);
}

// Entries cleared since the last Update are still in the list, so its size could be too high.
std::size_t AnimationSystem::AnimatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(_animators.begin(), _animators.end(), [](auto* a) { return a; }));
}

void AnimationSystem::Update(float deltaTime) {
    if (_updating)
        return;
    _updating = true;
    // Items added meanwhile wait for the next frame; removed ones read null.
    const std::size_t animators = _animators.size();
    // Uses an index, because Advance may lead to an Add that makes the vector reallocate.
    for (std::size_t i = 0; i < animators && i < _animators.size(); ++i) {
        if (Animator* a = _animators[i]; a && a->IsActiveAndEnabled())
            a->Advance(deltaTime);
    }
    // Counted after the animators have run, so a constraint added by one of them is still applied
    // this frame.
    const std::size_t constraints = _constraints.size();
    for (std::size_t i = 0; i < constraints && i < _constraints.size(); ++i) {
        if (MultiAimConstraint* c = _constraints[i]; c && c->IsActiveAndEnabled())
            c->Apply();
    }
    std::erase(_animators, nullptr);
    std::erase(_constraints, nullptr);
    _updating = false;
}

}  // namespace engine::anim_detail
