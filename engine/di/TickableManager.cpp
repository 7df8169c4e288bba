/*
 * Runs the frame and late-frame passes over two lists of shared entries. Removal only marks an
 * entry and sets the list's dirty flag; the entry is erased once no pass is running on that list.
 * This keeps the indexes of a running pass valid while its callbacks add, remove or clear.
 */
#include "engine/di/TickableManager.h"

#include <algorithm>

#include "engine/di/DiError.h"
#include "engine/di/Logging.h"

namespace engine {

namespace {

// Erasing shifts later entries, so it waits until the outermost pass has ended; the dirty flag
// saves the scan when nothing was removed.
template <class List>
void Compact(List& list) {
    if (list.passes > 0 || !list.dirty) {
        return;
    }
    std::erase_if(list.entries, [](const auto& entry) { return entry.removed; });
    list.dirty = false;
}

// Compares addresses and skips marked entries, so an object removed during a pass can be added
// again before its old entry is erased.
template <class List, class I>
auto FindLive(List& list, const I& object) {
    return std::find_if(list.entries.begin(), list.entries.end(),
                        [&](const auto& entry) { return !entry.removed && entry.object.get() == &object; });
}

}  // namespace

template <class I, class Call>
void TickableManager::Run(List<I>& list, const char* what, Call call) {
    // Fixed at the start: with 3 entries, one added by the first lands at index 3 and waits for
    // the next pass.
    const std::size_t count = list.entries.size();
    ++list.passes;
    for (std::size_t i = 0; i < count; ++i) {
        // Index access: entries added during the pass may reallocate the vector.
        if (list.entries[i].removed) {
            continue;
        }
        // A copy, since the callback may reallocate the vector; the type is copied too, for the
        // error message.
        std::shared_ptr<I> object = list.entries[i].object;  // kept alive while it runs
        const di_detail::TypeTag type = list.entries[i].type;
        try {
            call(*object);
        } catch (...) {
            di_detail::LogCurrentException(what + di_detail::NameOf(type));
        }
    }
    --list.passes;
    Compact(list);
}

void TickableManager::Add(std::shared_ptr<ITickable> tickable, di_detail::TypeTag type) {
    if (!tickable) {
        throw DiError("AddTickable: null " + di_detail::NameOf(type));
    }
    if (FindLive(_ticks, *tickable) != _ticks.entries.end()) {
        throw DiError("AddTickable: " + di_detail::NameOf(type) + " is already registered");
    }
    _ticks.entries.push_back({std::move(tickable), type, false});
}

void TickableManager::AddLate(std::shared_ptr<ILateTickable> tickable, di_detail::TypeTag type) {
    _lateTicks.entries.push_back({std::move(tickable), type, false});
}

void TickableManager::RemoveTickable(const ITickable& tickable) {
    auto it = FindLive(_ticks, tickable);
    if (it == _ticks.entries.end()) {
        throw DiError("RemoveTickable: the object is not registered");
    }
    // Outside a pass, Compact erases the entry at once; inside one, it stays marked and is
    // skipped.
    it->removed = true;
    _ticks.dirty = true;
    Compact(_ticks);
}

bool TickableManager::HasTickable(const ITickable& tickable) const {
    return std::any_of(_ticks.entries.begin(), _ticks.entries.end(),
                       [&](const auto& entry) { return !entry.removed && entry.object.get() == &tickable; });
}

std::size_t TickableManager::Count() const {
    return static_cast<std::size_t>(std::count_if(_ticks.entries.begin(), _ticks.entries.end(),
                                                  [](const auto& entry) { return !entry.removed; }));
}

void TickableManager::Tick() {
    Run(_ticks, "Tick of ", [](ITickable& t) { t.Tick(); });
}

void TickableManager::LateTick() {
    Run(_lateTicks, "LateTick of ", [](ILateTickable& t) { t.LateTick(); });
}

void TickableManager::Clear() {
    // A tickable may dispose its own container from inside a pass.
    auto clear = [](auto& list) {
        // Marks instead of emptying the vector, because a running pass still indexes up to its
        // starting count.
        for (auto& entry : list.entries) {
            entry.removed = true;
        }
        list.dirty = true;
        Compact(list);
    };
    clear(_ticks);
    clear(_lateTicks);
}

}  // namespace engine
