/*
 * Collects bindings, makes their objects on request, ticks them and tears them down. _bindings
 * keeps the bindings in the order they were made, and _index maps contract types to them. A
 * request climbs the parent chain in ResolveRaw, then Materialize makes the object once and caches
 * one pointer per contract. It also collects the hooks that RunInitialize and the two dispose
 * phases run later. _state guards the order of calls: bindings are accepted only while Installing,
 * and nothing resolves once Disposed.
 */
#include "engine/di/DiContainer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/di/ContainerOwner.h"
#include "engine/di/InstallerComponent.h"
#include "engine/di/Logging.h"
#include "engine/di/UnresolvedDependencies.h"

namespace engine {

using di_detail::Binding;
using di_detail::TypeTag;

namespace {

struct Frame {
    TypeTag type;
    std::string_view id;
};

// The classes being made, outermost first. The engine runs on one thread; each thread has its own chain.
thread_local std::vector<Frame> chain;

std::string Describe(TypeTag type, std::string_view id) {
    std::string text = di_detail::NameOf(type);
    if (!id.empty()) {
        text += " (id \"" + std::string(id) + "\")";
    }
    return text;
}

// Records the hook and returns false the first time. Two bindings can hold the same object, and
// comparing pointers makes its hook run once per pass.
template <class Hook>
bool Seen(std::vector<const void*>& seen, Hook* hook) {
    if (std::find(seen.begin(), seen.end(), hook) != seen.end()) {
        return true;
    }
    seen.push_back(hook);
    return false;
}

// The classes being made: "A -> B (id \"x\")".
std::string ChainPath() {
    std::string text;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        text += (i ? " -> " : "") + Describe(chain[i].type, chain[i].id);
    }
    return text;
}

}  // namespace

DiContainer::ChainScope::ChainScope(TypeTag type, std::string_view id) {
    chain.push_back({type, id});
}

DiContainer::ChainScope::~ChainScope() {
    chain.pop_back();
}

std::string DiContainer::ChainText() {
    return chain.empty() ? std::string() : ", needed by " + ChainPath();
}

DiContainer::DiContainer() : DiContainer(nullptr) {}

// Each container binds itself, so a request for DiContainer or Lifetime made in a child is
// answered there and does not reach the parent.
DiContainer::DiContainer(DiContainer* parent) : _parent(parent) {
    // The container and its tick registry answer for themselves, without owning themselves.
    BindInstance(std::shared_ptr<DiContainer>(std::shared_ptr<DiContainer>(), this));
    BindInstance(std::shared_ptr<TickableManager>(std::shared_ptr<TickableManager>(), &_tickables));
    BindInstance(std::shared_ptr<Lifetime>(std::shared_ptr<Lifetime>(), &_lifetime));
}

DiContainer::~DiContainer() {
    Dispose();
}

std::shared_ptr<DiContainer> DiContainer::CreateChild() {
    if (_state == State::Disposing || _state == State::Disposed) {
        throw DiError("CreateChild: the container is disposed");
    }
    std::shared_ptr<DiContainer> child(new DiContainer(this));
    _children.push_back({child.get(), child, false});
    return child;
}

void DiContainer::Install(Installer& installer) {
    if (_state != State::Installing) {
        throw DiError("Install: the container has already started");
    }
    installer.InstallBindings(*this);
}

Binding& DiContainer::AddBinding(TypeTag first) {
    if (_state != State::Installing) {
        throw DiError("cannot bind " + di_detail::NameOf(first) +
                      ": the container has started (at Start() or its first Resolve, Instantiate or Inject)");
    }
    // Held by unique_ptr so its address stays put while _bindings grows; the ContractRef entries
    // in _index point at it.
    auto binding = std::make_unique<Binding>();
    binding->owner = this;
    binding->order = _bindings.size();
    _bindings.push_back(std::move(binding));
    return *_bindings.back();
}

void DiContainer::Index(Binding& binding) {
    for (std::size_t i = 0; i < binding.contracts.size(); ++i) {
        _index[binding.contracts[i].type].push_back({&binding, i});
    }
}

// Creating, Initializing and Disposing pass without action, so constructors and hooks can resolve
// while the container starts or ends, without entering Start() again.
void DiContainer::EnsureStartedSlow() {
    switch (_state) {
        case State::Installing:
            Start();
            break;
        case State::Disposed:
            throw DiError("the container is disposed");
        default:
            break;
    }
}

// Calls ResolveRaw directly because Resolve would start the container and so refuse the bindings
// an installer still has to make. The request is optional so that a missing bus gets the message
// below.
SignalBus& DiContainer::FindSignalBus(const std::string& signal) {
    auto bus =
        std::static_pointer_cast<SignalBus>(ResolveRaw({di_detail::TagOf<SignalBus>(), {}, nullptr, true}));
    if (!bus) {
        throw DiError("DeclareSignal<" + signal +
                      ">: no SignalBus is bound (install SignalBusInstaller first)");
    }
    return *bus;  // owned by its container, which outlives this call
}

GameObject& DiContainer::NewOwnedGameObject(std::string name) {
    GameObject& object = GameObject::Create(std::move(name));
    SceneManager::DontDestroyOnLoad(object);
    _ownedObjects.emplace_back(object);
    return object;
}

void DiContainer::InjectTree(GameObject& root) {
    if (_state == State::Disposed) {
        throw DiError("InjectGameObject: the container is disposed");
    }
    for (Component* component : root.GetComponentsInChildren<Component>(true)) {
        const std::type_index type(typeid(*component));
        if (ComponentInjector injector = ComponentRegistry::FindInjector(type)) {
            const di_detail::InjectingObjectScope scope(component->GetGameObject());
            injector(*this, *component);
        }
    }
}

void DiContainer::InjectGameObject(GameObject& root) {
    InjectTree(root);
}

DiContainer& DiContainer::InjectInstance(GameObject& root) {
    const std::vector<InstallerComponent*> installers = root.GetComponents<InstallerComponent>();
    if (installers.empty()) {
        InjectTree(root);
        return *this;
    }
    // A copied root can arrive with an empty ContainerOwner, since CopyTo passes no container on.
    // That one is reused; only an owner already holding a container is an error.
    ContainerOwner* owner = root.GetComponent<ContainerOwner>();
    if (owner && owner->_container) {
        throw DiError("InjectInstance: " + root.Name() + " already has its container");
    }
    std::shared_ptr<DiContainer> child = CreateChild();
    for (InstallerComponent* installer : installers) {
        child->Install(*installer);
    }
    // Comes before Start() so that Initialize hooks find the tree's components injected. Bindings
    // the components need are made on demand here.
    child->InjectTree(root);
    child->Start();
    if (!owner) {
        owner = &root.AddComponent<ContainerOwner>();
    }
    // Handed over last: if a step above throws, dropping the local reference disposes the child
    // and the root keeps no container.
    owner->_container = child;
    return *child;
}

// ---- Resolution ----

std::shared_ptr<void> DiContainer::ResolveRaw(const di_detail::Request& request) {
    if (_state == State::Disposed) {
        throw DiError("cannot resolve " + Describe(request.type, request.id) + ": the container is disposed");
    }
    for (DiContainer* container = this; container; container = container->_parent) {
        auto found = container->_index.find(request.type);
        if (found == container->_index.end()) {
            continue;
        }
        const ContractRef* best = nullptr;
        // Rank 0 is an unconditional binding, rank 1 one restricted to this consumer. A higher
        // rank restarts the count: two unconditional matches plus one restricted end with bestRank
        // 1 and ties 1, which is answered; the two unconditional ones alone end with ties 2 and
        // throw.
        int bestRank = -1;
        int ties = 0;
        for (const ContractRef& ref : found->second) {
            const Binding& binding = *ref.binding;
            if (binding.id != request.id) {
                continue;
            }
            int rank = 0;
            if (!binding.injectedInto.empty()) {
                if (std::find(binding.injectedInto.begin(), binding.injectedInto.end(), request.consumer) ==
                    binding.injectedInto.end()) {
                    continue;
                }
                rank = 1;
            }
            if (rank > bestRank) {
                best = &ref;
                bestRank = rank;
                ties = 1;
            } else if (rank == bestRank) {
                ++ties;
            }
        }
        if (!best) {
            continue;
        }
        if (ties > 1) {
            throw DiError(std::to_string(ties) + " bindings match " + Describe(request.type, request.id) +
                          " where one is asked for" + ChainText());
        }
        // The container that holds the binding makes the object, so its dependencies are looked up
        // from there, not from the child that asked.
        return container->Materialize(*best->binding, best->contract);
    }
    if (request.consumer && UnresolvedDependencies::Active()) {
        // The consumer is the chain's last class while its list is resolved.
        UnresolvedDependencies::Note({Describe(request.type, request.id), ChainPath(), {}, request.optional});
    }
    if (request.optional) {
        return nullptr;
    }
    throw DiError("no binding for " + Describe(request.type, request.id) + ChainText());
}

// Unlike ResolveRaw, goes on through all parents and accepts several matches or none. Bindings
// restricted to certain consumers are left out.
std::vector<std::shared_ptr<void>> DiContainer::ResolveAllRaw(const di_detail::Request& request) {
    if (_state == State::Disposed) {
        throw DiError("cannot resolve " + Describe(request.type, request.id) + ": the container is disposed");
    }
    std::vector<std::shared_ptr<void>> result;
    for (DiContainer* container = this; container; container = container->_parent) {
        auto found = container->_index.find(request.type);
        if (found == container->_index.end()) {
            continue;
        }
        // Copied: making an object may not add bindings, but keep the loop independent of that.
        const std::vector<ContractRef> refs = found->second;
        for (const ContractRef& ref : refs) {
            if (ref.binding->id == request.id && ref.binding->injectedInto.empty()) {
                result.push_back(container->Materialize(*ref.binding, ref.contract));
            }
        }
    }
    return result;
}

// Makes the object on the first request, then fills the caches of all its contracts, so later
// requests return at the first check. The returned reference points into the binding and is good
// only until Release().
const std::shared_ptr<void>& DiContainer::Materialize(Binding& binding, std::size_t contract) {
    di_detail::Contract& wanted = binding.contracts[contract];
    if (wanted.cached) {
        return wanted.cached;
    }
    for (const di_detail::Contract& each : binding.contracts) {
        if (!each.cast) {
            throw DiError(di_detail::NameOf(binding.concrete) + " cannot answer for " +
                          di_detail::NameOf(each.type) +
                          ": bind it To<T>() with a class deriving from every contract");
        }
    }
    if (!binding.instance) {
        CreateInstance(binding);
    }
    // Resolve casts the void pointer straight to the requested type, which is right only if it
    // already holds the address of that base part. Hence one converted pointer per contract.
    for (di_detail::Contract& each : binding.contracts) {
        if (!each.cached) {
            each.cached = each.cast(binding.instance);
        }
    }
    if (binding.hooksOf) {
        binding.hooks = binding.hooksOf(binding.instance.get());
    }
    return wanted.cached;
}

void DiContainer::CreateInstance(Binding& binding) {
    // A binding asked for again while its object is being made is a cycle: if A needs B and B
    // needs A, the message reads "circular dependency: A -> B -> A".
    if (binding.creating) {
        std::string cycle;
        for (const Frame& frame : chain) {
            cycle += Describe(frame.type, frame.id) + " -> ";
        }
        throw DiError("circular dependency: " + cycle + di_detail::NameOf(binding.concrete));
    }
    if (!binding.create) {
        throw DiError(di_detail::NameOf(binding.concrete) + " has no source" + ChainText());
    }
    binding.creating = true;
    try {
        switch (binding.source) {
            // No ChainScope here: a class with a Uses list pushes itself in ArgumentsFor, and a
            // second frame would show it twice in messages.
            case di_detail::Source::Type:
                binding.instance = binding.create(*this);
                break;
            case di_detail::Source::Factory: {
                ChainScope scope(binding.concrete, binding.id);
                binding.instance = binding.create(*this);
                break;
            }
            case di_detail::Source::SubContainer: {
                ChainScope scope(binding.concrete, binding.id);
                binding.sub = MakeSubContainer(binding);
                binding.instance = binding.create(*binding.sub);
                break;
            }
            case di_detail::Source::Instance:
                break;
        }
    } catch (...) {
        // Cleared on failure too, or the next request for this binding would be reported as a
        // cycle.
        binding.creating = false;
        throw;
    }
    binding.creating = false;
}

std::shared_ptr<DiContainer> DiContainer::MakeSubContainer(Binding& binding) {
    std::shared_ptr<DiContainer> sub(new DiContainer(this));
    // The true marks it as owned by its binding: DisposeChildren skips it, and the dispose phases
    // reach it at the binding's place instead. It is still ticked as a child.
    _children.push_back({sub.get(), sub, true});
    binding.install(*sub);
    sub->CreateEager();
    // Made during the Creating step, it waits until RunInitialize of this container reaches its
    // binding. Made later, it is initialized at once, and a repeated call does nothing because its
    // state has moved on.
    if (_state == State::Initializing || _state == State::Running) {
        sub->RunInitialize();
    }
    return sub;
}

// ---- Lifecycle ----

void DiContainer::Start() {
    if (_state == State::Disposing || _state == State::Disposed) {
        throw DiError("Start: the container is disposed");
    }
    if (_state != State::Installing) {
        return;
    }
    CreateEager();
    RunInitialize();
}

void DiContainer::CreateEager() {
    if (_state != State::Installing) {
        return;
    }
    // Set before the loop: from here AddBinding refuses, and objects that resolve while being made
    // do not restart the container.
    _state = State::Creating;
    // Still readable after _state becomes Disposing. A container disposed before it started runs
    // no dispose hooks, even if an injection already made some objects.
    _wasStarted = true;
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        Binding& binding = *_bindings[i];
        // Classes with hooks are made now because RunInitialize sees only the hooks of existing
        // objects. Contract 0 is enough, as Materialize fills them all.
        if (binding.nonLazy || binding.hasHooks) {
            Materialize(binding, 0);
        }
    }
}

void DiContainer::RunInitialize() {
    if (_state != State::Creating) {
        return;
    }
    _state = State::Initializing;
    std::vector<const void*> seen;
    for (auto& binding : _bindings) {
        if (binding->hooks.tickable && !Seen(seen, binding->hooks.tickable)) {
            // The pointer addresses the hook but shares ownership of the instance, so the registry
            // keeps the object alive until Release() clears it.
            _tickables.Add(std::shared_ptr<ITickable>(binding->instance, binding->hooks.tickable),
                           binding->concrete);
        }
        if (binding->hooks.lateTickable && !Seen(seen, binding->hooks.lateTickable)) {
            _tickables.AddLate(std::shared_ptr<ILateTickable>(binding->instance, binding->hooks.lateTickable),
                               binding->concrete);
        }
    }
    seen.clear();
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        Binding& binding = *_bindings[i];
        // The sub-container runs the hook of the object it made; running it here too would
        // initialize that object twice.
        if (binding.sub) {
            binding.sub->RunInitialize();
        } else if (binding.hooks.initializable && !Seen(seen, binding.hooks.initializable)) {
            try {
                binding.hooks.initializable->Initialize();
            } catch (...) {
                di_detail::LogCurrentException("Initialize of " + di_detail::NameOf(binding.concrete));
            }
        }
    }
    // An Initialize may have disposed the container; the check keeps that state from being
    // overwritten with Running.
    if (_state == State::Initializing) {
        _state = State::Running;
    }
}

void DiContainer::Tick() {
    if (_state != State::Running) {
        return;
    }
    ++_ticking;
    _tickables.Tick();
    // Walked by index because a tick can add children and move the storage. The count is taken
    // beforehand, so a child added during the walk waits for the next call.
    for (std::size_t i = 0, count = _children.size(); i < count; ++i) {
        if (std::shared_ptr<DiContainer> child = _children[i].handle.lock()) {
            child->Tick();
        }
    }
    --_ticking;
    // Only the outermost walk removes emptied slots; a nested one would shift the indexes of the
    // walk around it.
    if (_ticking == 0 && _childrenDirty) {
        std::erase_if(_children, [](const Child& c) { return c.container == nullptr; });
        _childrenDirty = false;
    }
}

void DiContainer::LateTick() {
    if (_state != State::Running) {
        return;
    }
    ++_ticking;
    _tickables.LateTick();
    for (std::size_t i = 0, count = _children.size(); i < count; ++i) {
        if (std::shared_ptr<DiContainer> child = _children[i].handle.lock()) {
            child->LateTick();
        }
    }
    --_ticking;
    if (_ticking == 0 && _childrenDirty) {
        std::erase_if(_children, [](const Child& c) { return c.container == nullptr; });
        _childrenDirty = false;
    }
}

// Runs as three full passes, so a LateDispose hook can still use objects whose Dispose has already
// run.
void DiContainer::Dispose() {
    if (_state == State::Disposing || _state == State::Disposed) {
        return;
    }
    DisposePhase();
    LateDisposePhase();
    Release();
}

// Gathers strong references first, because each child's Dispose ends in ForgetChild, which changes
// _children. The newest child goes first.
void DiContainer::DisposeChildren() {
    std::vector<std::shared_ptr<DiContainer>> children;
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        if (!it->ownedByBinding) {
            if (auto child = it->handle.lock()) {
                children.push_back(std::move(child));
            }
        }
    }
    for (auto& child : children) {
        child->Dispose();
    }
}

void DiContainer::DisposePhase() {
    if (_state == State::Disposing || _state == State::Disposed) {
        return;
    }
    // Set before any hook runs, so a hook that calls Dispose() returns at once. Resolving stays
    // possible until Release() sets Disposed.
    _state = State::Disposing;
    DisposeChildren();
    _lifetime.End();
    if (!_wasStarted) {
        return;
    }
    std::vector<const void*> seen;
    for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it) {
        Binding& binding = **it;
        // Only the first phase runs here: the sub-container's full Dispose() would run its
        // LateDispose hooks before this container's remaining Dispose hooks.
        if (binding.sub) {
            binding.sub->DisposePhase();
        } else if (binding.hooks.disposable && !Seen(seen, binding.hooks.disposable)) {
            try {
                binding.hooks.disposable->Dispose();
            } catch (...) {
                di_detail::LogCurrentException("Dispose of " + di_detail::NameOf(binding.concrete));
            }
        }
    }
}

void DiContainer::LateDisposePhase() {
    if (_state != State::Disposing || _lateDisposed) {
        return;
    }
    _lateDisposed = true;
    if (!_wasStarted) {
        return;
    }
    std::vector<const void*> seen;
    for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it) {
        Binding& binding = **it;
        if (binding.sub) {
            binding.sub->LateDisposePhase();
        } else if (binding.hooks.lateDisposable && !Seen(seen, binding.hooks.lateDisposable)) {
            try {
                binding.hooks.lateDisposable->LateDispose();
            } catch (...) {
                di_detail::LogCurrentException("LateDispose of " + di_detail::NameOf(binding.concrete));
            }
        }
    }
}

void DiContainer::Release() {
    if (_state == State::Disposed) {
        return;
    }
    _state = State::Disposed;
    // The registry shares ownership of the tickable objects; while it held them, the resets below
    // would not destroy them.
    _tickables.Clear();
    _index.clear();
    // Reverse binding order. The bindings stay until the end: an object's destructor may still look here.
    for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it) {
        Binding& binding = **it;
        if (binding.sub) {
            binding.sub->Release();
        }
        for (di_detail::Contract& contract : binding.contracts) {
            contract.cached.reset();
        }
        binding.instance.reset();
        binding.sub.reset();
    }
    _bindings.clear();
    if (Runtime::TryCurrent()) {
        for (Ref<GameObject>& object : _ownedObjects) {
            Object::Destroy(object);
        }
    }
    _ownedObjects.clear();
    _installers.clear();
    if (_parent) {
        _parent->ForgetChild(this);
        _parent = nullptr;
    }
}

// Matches by raw pointer, because the weak handle has already expired when a child gets here from
// its destructor. During a tick the slot is only emptied, which keeps the indexes of the running
// walk valid.
void DiContainer::ForgetChild(DiContainer* child) {
    auto it = std::find_if(_children.begin(), _children.end(),
                           [&](const Child& c) { return c.container == child; });
    if (it == _children.end()) {
        return;
    }
    if (_ticking > 0) {
        it->container = nullptr;
        it->handle.reset();
        _childrenDirty = true;
    } else {
        _children.erase(it);
    }
}

}  // namespace engine
