/*
 * Keeps the listeners of each declared signal and calls them in order when it fires. Listeners may
 * subscribe, unsubscribe or fire again from inside a call: while a declaration's firing count is
 * above zero, Add puts new ones in pending, and removals only mark entries in listeners. Settle
 * applies both changes once the outermost firing ends. A signal must be declared before it is
 * used; Find throws otherwise.
 */
#include "engine/di/SignalBus.h"

#include <algorithm>

#include "engine/di/DiError.h"
#include "engine/di/Logging.h"

namespace engine {

namespace {

// The id is not compared, so a handler subscribed twice gives two equal listeners, and Remove
// takes off one of them per call.
bool SameIdentity(const auto& a, const auto& b) {
    return a.object == b.object && a.memberType == b.memberType && a.member == b.member;
}

}  // namespace

SignalBus::Declaration& SignalBus::Declare(di_detail::TypeTag type) {
    auto [it, added] = _signals.try_emplace(type);
    if (!added) {
        throw DiError("DeclareSignal: " + di_detail::NameOf(type) + " is already declared");
    }
    it->second.type = type;
    return it->second;
}

SignalBus::Declaration& SignalBus::Find(di_detail::TypeTag type, const char* action) {
    auto it = _signals.find(type);
    if (it == _signals.end()) {
        throw DiError(std::string(action) + ": the signal " + di_detail::NameOf(type) +
                      " was never declared (DeclareSignal)");
    }
    return it->second;
}

SignalSubscription SignalBus::Add(Declaration& declaration, Listener listener) {
    listener.id = _nextId++;
    const SignalSubscription handle(declaration.type, listener.id);
    (declaration.firing > 0 ? declaration.pending : declaration.listeners).push_back(std::move(listener));
    // Counts the listeners still subscribed, waiting ones included. A marked one is taken off the
    // count at once, before Settle erases it.
    ++declaration.live;
    return handle;
}

bool SignalBus::Remove(Declaration& declaration, const Listener& identity, bool strict) {
    // The latest registration first: those waiting for the end of a firing, then the others.
    for (auto it = declaration.pending.rbegin(); it != declaration.pending.rend(); ++it) {
        if (SameIdentity(*it, identity)) {
            // The base of a reverse iterator lies one element further on, so std::next steps back
            // first: with [a, b, c] and it at b, erase gets an iterator to b.
            declaration.pending.erase(std::next(it).base());
            --declaration.live;
            return true;
        }
    }
    for (auto it = declaration.listeners.rbegin(); it != declaration.listeners.rend(); ++it) {
        if (!it->removed && SameIdentity(*it, identity)) {
            it->removed = true;
            declaration.dirty = true;
            --declaration.live;
            Settle(declaration);
            return true;
        }
    }
    if (strict) {
        throw DiError("Unsubscribe: the handler is not subscribed to " + di_detail::NameOf(declaration.type));
    }
    return false;
}

bool SignalBus::RemoveById(const SignalSubscription& subscription, bool strict) {
    if (!subscription.IsValid()) {
        if (strict) {
            throw DiError("Unsubscribe: empty subscription handle");
        }
        return false;
    }
    // An undeclared signal throws here even for TryUnsubscribe; false is for an empty handle or a
    // subscription already removed.
    Declaration& declaration = Find(subscription._signal, strict ? "Unsubscribe" : "TryUnsubscribe");
    auto& pending = declaration.pending;
    auto inPending = std::find_if(pending.begin(), pending.end(),
                                  [&](const Listener& l) { return l.id == subscription._id; });
    if (inPending != pending.end()) {
        // A firing does not walk pending, so an entry can be erased from it even in the middle of
        // one.
        pending.erase(inPending);
        --declaration.live;
        return true;
    }
    for (Listener& listener : declaration.listeners) {
        if (listener.id == subscription._id && !listener.removed) {
            listener.removed = true;
            declaration.dirty = true;
            --declaration.live;
            Settle(declaration);
            return true;
        }
    }
    if (strict) {
        throw DiError("Unsubscribe: the subscription to " + di_detail::NameOf(declaration.type) +
                      " was already removed");
    }
    return false;
}

void SignalBus::Unsubscribe(const SignalSubscription& subscription) {
    RemoveById(subscription, true);
}

bool SignalBus::TryUnsubscribe(const SignalSubscription& subscription) {
    return RemoveById(subscription, false);
}

void SignalBus::Settle(Declaration& declaration) {
    // With one firing nested in another, the count goes 2, 1, 0, and the lists change only at 0,
    // when no loop over listeners is left running.
    if (declaration.firing > 0) {
        return;
    }
    if (declaration.dirty) {
        std::erase_if(declaration.listeners, [](const Listener& l) { return l.removed; });
        declaration.dirty = false;
    }
    if (!declaration.pending.empty()) {
        for (Listener& listener : declaration.pending) {
            declaration.listeners.push_back(std::move(listener));
        }
        declaration.pending.clear();
    }
}

void SignalBus::FireRaw(Declaration& declaration, const void* signal) {
    if (declaration.live == 0) {
        if (declaration.requireSubscriber) {
            di_detail::LogWarning("Fired " + di_detail::NameOf(declaration.type) +
                                  " but nobody is subscribed to it");
        }
        return;
    }
    // The vector is not resized while firing: new listeners wait in `pending`, removed ones are marked.
    ++declaration.firing;
    const std::size_t count = declaration.listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        Listener& listener = declaration.listeners[i];
        // A listener called earlier may have unsubscribed this one; it is then skipped although it
        // is still in the vector.
        if (listener.removed) {
            continue;
        }
        // Caught for each listener, so that one that throws does not stop the rest and the count
        // below still goes down. Left above zero, it would keep Settle from applying changes.
        try {
            listener.call(signal);
        } catch (...) {
            di_detail::LogCurrentException("listener of " + di_detail::NameOf(declaration.type));
        }
    }
    --declaration.firing;
    Settle(declaration);
}

}  // namespace engine
