#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EventHandle.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

// A multicast event with the delegate rules of the engine:
// - listeners run in order of adding, over a snapshot taken when Raise starts (listeners added or
//   removed meanwhile take effect from the next Raise);
// - adding the same delegate twice registers it twice; one removal removes one registration, the most
//   recent first; removing something that is not registered is a no-op (returns false);
// - a listener can be removed by the handle Add returned, or by an equal delegate: the same object and
//   member function (a lambda has no identity, keep its handle);
// - raising with no listener does nothing; an exception from a listener is logged and the others run;
// - a member-function listener on an engine Object is skipped once that object is destroyed.
// Copying an Event gives an empty one (listeners belong to the instance). Main thread only.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) noexcept {}
    Event& operator=(const Event&) noexcept { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventHandle Add(Listener listener) { return Insert(std::move(listener), Key{}); }

    template <class C, class M>
    requires std::is_member_function_pointer_v<M> EventHandle Add(C* object, M method) {
        return Insert(Bind(object, method), MakeKey(object, method));
    }

    bool Remove(EventHandle handle) {
        if (!_list || !handle.IsValid())
            return false;
        for (std::size_t i = 0; i < _list->size(); ++i) {
            if ((*_list)[i].id == handle.id)
                return Erase(i);
        }
        return false;
    }

    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    bool Remove(C* object, M method) {
        if (!_list)
            return false;
        const Key key = MakeKey(object, method);
        for (std::size_t i = _list->size(); i-- > 0;) {
            if ((*_list)[i].key == key)
                return Erase(i);
        }
        return false;
    }

    void Clear() { _list.reset(); }
    std::size_t Count() const { return _list ? _list->size() : 0; }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) const {
        if (!_list)
            return;
        const std::shared_ptr<const std::vector<Entry>> snapshot = _list;
        for (const Entry& entry : *snapshot) {
            try {
                entry.listener(args...);
            } catch (...) {
                Log::Exception(std::current_exception(), "Event listener");
            }
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Key {
        const void* object = nullptr;
        const void* type = nullptr;
        unsigned char bytes[2 * sizeof(void*)] = {};
        friend bool operator==(const Key& a, const Key& b) {
            return a.object == b.object && a.type == b.type &&
                   std::memcmp(a.bytes, b.bytes, sizeof(a.bytes)) == 0;
        }
    };
    struct Entry {
        std::uint64_t id;
        Key key;
        Listener listener;
    };
    template <class C, class M>
    struct TypeTag {
        static constexpr char tag = 0;
    };

    template <class C, class M>
    static Key MakeKey(C* object, M method) {
        static_assert(sizeof(M) <= sizeof(Key::bytes), "unsupported member function pointer");
        Key key;
        key.object = static_cast<const void*>(object);
        key.type = &TypeTag<std::remove_cv_t<C>, M>::tag;
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }

    template <class C, class M>
    static Listener Bind(C* object, M method) {
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<C>>) {
            return [ref = Ref<C>(object), method](Args... args) {
                if (C* p = ref.Get())
                    (p->*method)(args...);
            };
        } else {
            return [object, method](Args... args) { (object->*method)(args...); };
        }
    }

    EventHandle Insert(Listener listener, Key key) {
        if (!listener)
            return {};
        auto next =
            _list ? std::make_shared<std::vector<Entry>>(*_list) : std::make_shared<std::vector<Entry>>();
        const std::uint64_t id = NextId();
        next->push_back(Entry{id, key, std::move(listener)});
        _list = std::move(next);
        return EventHandle{id};
    }

    bool Erase(std::size_t index) {
        if (_list->size() == 1) {
            _list.reset();
            return true;
        }
        auto next = std::make_shared<std::vector<Entry>>(*_list);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(index));
        _list = std::move(next);
        return true;
    }

    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }

    std::shared_ptr<const std::vector<Entry>> _list;
};

}  // namespace engine
