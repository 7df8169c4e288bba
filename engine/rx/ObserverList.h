#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/di/IDisposable.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observer.h"
#include "engine/rx/RxError.h"

namespace engine::rx_detail {

// The observers of one source, called in subscription order. Safe against observers that subscribe,
// dispose themselves or others, publish again, or drop the source while a value is being delivered:
// publishers hold the list by shared_ptr, disposed entries are skipped and erased once no call runs.
// Observers added during a publish get the next value, not the current one.
template <class T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
public:
    struct Node {
        Observer<T> observer;
        bool alive = true;
    };

    // Adds an observer and hands it a copy of *initial first, if given; the handle removes it.
    // After completion the observer is completed at once and the handle does nothing.
    std::shared_ptr<IDisposable> Add(Observer<T> observer, const T* initial = nullptr) {
        if (_completed) {
            CallCompleted(observer);
            return Disposable::Empty();
        }
        auto node = std::make_shared<Node>();
        node->observer = std::move(observer);
        _nodes.push_back(node);
        auto handle = std::make_shared<Handle>(this->weak_from_this(), node);
        if (initial) {
            T value = *initial;
            auto self = this->shared_from_this();
            ++_depth;
            if (node->alive)
                Call(*node, value);
            EndCall();
        }
        return handle;
    }

    // With `supersede` (values that are states), a value published from inside an observer replaces the
    // one being delivered: the observers not reached yet get only the newer value.
    void Publish(const T& value, bool supersede = false) {
        if (_completed || _nodes.empty())
            return;
        auto self = this->shared_from_this();
        ++_depth;
        const std::uint64_t generation = ++_generation;
        const std::size_t count = _nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (supersede && _generation != generation)
                break;
            Node& node = *_nodes[i];
            if (node.alive)
                Call(node, value);
        }
        EndCall();
    }

    void Complete() {
        if (_completed)
            return;
        _completed = true;
        auto self = this->shared_from_this();
        ++_depth;
        const std::size_t count = _nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            Node& node = *_nodes[i];
            if (!node.alive)
                continue;
            node.alive = false;
            ++_dead;
            CallCompleted(node.observer);
        }
        EndCall();
    }

    bool Completed() const { return _completed; }
    bool HasObservers() const { return _nodes.size() > _dead; }

private:
    class Handle final : public IDisposable {
    public:
        Handle(std::weak_ptr<ObserverList> list, std::weak_ptr<Node> node)
            : _list(std::move(list)), _node(std::move(node)) {}
        void Dispose() override {
            auto node = _node.lock();
            _node.reset();
            if (!node || !node->alive)
                return;
            node->alive = false;
            if (auto list = _list.lock())
                list->OnDisposed(*node);
        }

    private:
        std::weak_ptr<ObserverList> _list;
        std::weak_ptr<Node> _node;
    };

    void Call(Node& node, const T& value) {
        try {
            node.observer.OnNext(value);
        } catch (...) {
            ReportObserverError("observer", std::current_exception());
        }
    }

    static void CallCompleted(Observer<T>& observer) {
        if (!observer.OnCompleted)
            return;
        try {
            observer.OnCompleted();
        } catch (...) {
            ReportObserverError("observer's completion", std::current_exception());
        }
    }

    void OnDisposed(Node& node) {
        ++_dead;
        if (_depth == 0) {
            node.observer = {};  // free what the observer holds now; the slot goes at the next sweep
            if (_dead > 8 && _dead * 2 > _nodes.size())
                Sweep();
        }
    }

    void EndCall() {
        if (--_depth == 0 && _dead > 0)
            Sweep();
    }

    void Sweep() {
        std::erase_if(_nodes, [](const std::shared_ptr<Node>& n) { return !n->alive; });
        _dead = 0;
    }

    std::vector<std::shared_ptr<Node>> _nodes;
    std::size_t _dead = 0;
    std::uint64_t _generation = 0;
    int _depth = 0;
    bool _completed = false;
};

}  // namespace engine::rx_detail
