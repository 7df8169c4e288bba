#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"

namespace engine {

// One T per live Runtime, made on first use in the current Runtime. `attach(loop, t, keepAlive)`
// registers the loop hooks that drive it; each hook must capture `keepAlive`. The T is destroyed when
// the loop drops the last of those hooks, that is with its Runtime. Returns nullptr without a Runtime.
template <class T, class Attach>
T* RuntimeLocal(Attach&& attach) {
    struct Entry {
        Runtime* runtime;
        std::unique_ptr<T> instance;
    };
    static std::vector<Entry> entries;

    struct Sentinel {
        explicit Sentinel(Runtime* r) : runtime(r) {}
        Sentinel(const Sentinel&) = delete;
        Sentinel& operator=(const Sentinel&) = delete;
        ~Sentinel() {
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [this](const Entry& e) { return e.runtime == runtime; });
            if (it == entries.end())
                return;
            // Destroyed after leaving the list, so that its destructor may look the list up again.
            auto instance = std::move(it->instance);
            entries.erase(it);
        }
        Runtime* runtime;
    };

    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime)
        return nullptr;
    for (const Entry& e : entries) {
        if (e.runtime == runtime)
            return e.instance.get();
    }
    auto owned = std::make_unique<T>();
    T* instance = owned.get();
    entries.push_back(Entry{runtime, std::move(owned)});
    std::shared_ptr<void> keepAlive = std::make_shared<Sentinel>(runtime);
    std::forward<Attach>(attach)(runtime->Loop(), *instance, keepAlive);
    return instance;
}

}  // namespace engine
