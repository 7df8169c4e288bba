#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/di/ILateTickable.h"
#include "engine/di/ITickable.h"
#include "engine/di/TypeTag.h"

namespace engine {

// The per-frame tick registry of one container. Bound in its container, so services can add and remove
// tickables at run time:
//
//     class TimersService : public engine::Uses<engine::TickableManager> { ... };
//     Get<engine::TickableManager>()->AddTickable(timer);   ...   ->RemoveTickable(*timer);
//
// The container's own tickables come first, in binding order, then those added at run time, in the order
// they were added. Adding or removing during a pass is safe: an added tickable is first ticked in the next
// pass, a removed one that the pass has not reached yet is not ticked any more. A tick that throws is
// logged with the class's name and the pass goes on.
class TickableManager {
public:
    TickableManager() = default;
    TickableManager(const TickableManager&) = delete;
    TickableManager& operator=(const TickableManager&) = delete;

    // Throws DiError when the object is already registered.
    template <class T>
    void AddTickable(std::shared_ptr<T> tickable) {
        static_assert(std::is_base_of_v<ITickable, T>, "AddTickable takes an ITickable");
        Add(std::shared_ptr<ITickable>(tickable, tickable.get()), di_detail::TagOf<T>());
    }

    // Throws DiError when the object is not registered.
    void RemoveTickable(const ITickable& tickable);
    bool HasTickable(const ITickable& tickable) const;

    void Tick();
    void LateTick();

    std::size_t Count() const;

    // Used by the container for the hooks of its bindings.
    void Add(std::shared_ptr<ITickable> tickable, di_detail::TypeTag type);
    void AddLate(std::shared_ptr<ILateTickable> tickable, di_detail::TypeTag type);
    void Clear();

private:
    template <class I>
    struct Entry {
        std::shared_ptr<I> object;
        di_detail::TypeTag type = nullptr;
        bool removed = false;
    };

    template <class I>
    struct List {
        std::vector<Entry<I>> entries;
        int passes = 0;  // passes running; removals are compacted when the last ends
        bool dirty = false;
    };

    template <class I, class Call>
    static void Run(List<I>& list, const char* what, Call call);

    List<ITickable> _ticks;
    List<ILateTickable> _lateTicks;
};

}  // namespace engine
