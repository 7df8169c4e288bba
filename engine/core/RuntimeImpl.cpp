/*
 * Owns the game objects and drives their life: creation, activation, the phases of a frame,
 * destruction, scene loads and shutdown. A component enters the registry just before Awake, is
 * queued for Start when enabled, and then takes part in the update passes. Destroy requests and
 * loads wait in queues, because callbacks may otherwise change lists that are being walked. For
 * the same reason unregistering just empties a slot, and CompactRegistry closes the gaps later.
 * The awoken, enabled and started flags are set before their callbacks, so a callback that leads
 * back here does not repeat them.
 */
#include "engine/core/RuntimeImpl.h"

#include <algorithm>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

RuntimeImpl::RuntimeImpl() : projectScene(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
    time.startMonotonic = Clock::MonotonicSeconds();
}

RuntimeImpl::~RuntimeImpl() {
    // Whatever is left (objects created after Shutdown) goes without callbacks.
    for (auto& [ptr, object] : objects) {
        for (auto& c : object->_components)
            c->EndLife();
        object->EndLife();
    }
    objects.clear();
}

// Must be called from inside a catch block, since std::current_exception is null elsewhere.
void RuntimeImpl::LogCallbackError(const Component& component, const char* callback) {
    std::string context(component.GetTypeName());
    context += '.';
    context += callback;
    Log::Exception(std::current_exception(), context);
}

GameObject& RuntimeImpl::NewObject(std::string name, bool dormant, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& go = *owned;
    objects.emplace(&go, std::move(owned));
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = &go;
    // Marked awoken by hand and never registered: the transform gets no Awake, passes or
    // broadcasts.
    transform->_awoken = true;
    go._transform = transform.get();
    go._components.push_back(std::move(transform));
    go._dormant = dormant;
    // A child is reached through its parent and is in no root list. A dormant object without a
    // parent is in no scene at all, so Shutdown has to find it through the objects map.
    if (parent) {
        go._transform->_parent = parent;
        parent->_children.push_back(go._transform);
    } else if (!dormant) {
        AddRoot(go, ActiveScene());
    }
    go.RefreshActive();
    return go;
}

void RuntimeImpl::AddRoot(GameObject& object, Scene& scene) {
    object._scene = &scene;
    scene._roots.push_back(&object);
}

void RuntimeImpl::RemoveRoot(GameObject& object) {
    // A null _scene means the object is in no root list, as with children and dormant objects.
    if (!object._scene)
        return;
    auto& roots = object._scene->_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    object._scene = nullptr;
}

void RuntimeImpl::Register(Component& component) {
    // The component remembers its index in the registry and in each pass list whose bit is set in
    // _passes, so Unregister can clear the slots without a search.
    component._registryIndex = registry.size();
    component._registered = true;
    registry.push_back(&component);
    for (int pass = 0; pass < Component::PASS_COUNT; ++pass) {
        if (component._passes & (1u << pass)) {
            component._passSlots[pass] = static_cast<std::uint32_t>(passRegistry[pass].size());
            passRegistry[pass].push_back(&component);
        }
    }
}

void RuntimeImpl::Unregister(Component& component) {
    if (!component._registered)
        return;
    // Slots are nulled, not erased, so that a pass or broadcast in progress keeps its indices and
    // the positions stored in other components stay right.
    registry[component._registryIndex] = nullptr;
    for (int pass = 0; pass < Component::PASS_COUNT; ++pass) {
        if (component._passes & (1u << pass))
            passRegistry[pass][component._passSlots[pass]] = nullptr;
    }
    component._registered = false;
    registryDirty = true;
}

void RuntimeImpl::CompactRegistry() {
    if (!registryDirty)
        return;
    // Packs in place, keeping the order: A, null, B becomes A at 0 and B at 1. The write index
    // never passes the read position. Stored indices change here, so no pass may be under way.
    std::size_t out = 0;
    for (Component* c : registry) {
        if (!c)
            continue;
        c->_registryIndex = out;
        registry[out++] = c;
    }
    registry.resize(out);
    for (int pass = 0; pass < Component::PASS_COUNT; ++pass) {
        std::vector<Component*>& list = passRegistry[pass];
        std::size_t kept = 0;
        for (Component* c : list) {
            if (!c)
                continue;
            c->_passSlots[pass] = static_cast<std::uint32_t>(kept);
            list[kept++] = c;
        }
        list.resize(kept);
    }
    registryDirty = false;
}

void RuntimeImpl::ActivateComponent(Component& c) {
    GameObject& go = *c._gameObject;
    if (&c == go._transform)
        return;
    if (!c._awoken) {
        c._awoken = true;
        Register(c);
        Guard(c, "Awake", [&] { c.Awake(); });
    }
    // Tested after Awake, which may itself have disabled the component or deactivated its object.
    if (go._activeInHierarchy && c._enabled)
        EnableComponent(c);
}

void RuntimeImpl::EnableComponent(Component& c) {
    // _enabledState records what the component was last told, so OnEnable and OnDisable alternate
    // however often these methods are called.
    if (c._enabledState)
        return;
    c._enabledState = true;
    QueueStart(c);
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void RuntimeImpl::DisableComponent(Component& c) {
    if (!c._enabledState)
        return;
    c._enabledState = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void RuntimeImpl::QueueStart(Component& c) {
    // Disabling and enabling again before the first Start must not add a second entry.
    if (c._started || c._startQueued)
        return;
    c._startQueued = true;
    pendingStart.emplace_back(&c);
}

void RuntimeImpl::QueueDestroy(Object& object) {
    destroyQueue.emplace_back(&object);
}

void RuntimeImpl::Broadcast(const char* name, const std::function<void(Component&)>& callback) {
    // The count is fixed up front, so components registered by a callback are left out. Indexing,
    // unlike iterators, survives the registry growing. Components that have not started yet are
    // called too.
    const std::size_t n = registry.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = registry[i];
        if (c && c->_enabledState)
            Guard(*c, name, [&] { callback(*c); });
    }
}

template <void (Component::*Callback)()>
void RuntimeImpl::RunPass(int pass, const char* name) {
    // Components added during the pass are not started yet, so only the first n can qualify.
    const std::vector<Component*>& list = passRegistry[pass];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Checked right before the call, so a component disabled by an earlier one in the same
        // pass is skipped.
        if (c && c->_started && c->_enabledState) {
            try {
                (c->*Callback)();
            } catch (...) {
                LogCallbackError(*c, name);
            }
        }
    }
}

void RuntimeImpl::RunStarts() {
    if (pendingStart.empty())
        return;
    // Taking the whole list first means that components enabled by a Start land in the emptied
    // pendingStart and wait for the next frame.
    std::vector<Ref<Component>> batch = std::move(pendingStart);
    pendingStart.clear();
    // Orders the batch by instance id; Refs that died meanwhile get key 0 and are skipped below.
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        const Component* x = a.Get();
        const Component* y = b.Get();
        return (x ? x->GetInstanceId() : 0) < (y ? y->GetInstanceId() : 0);
    });
    for (const Ref<Component>& ref : batch) {
        Component* c = ref.Get();
        if (!c)
            continue;
        // Cleared before the checks, so a component skipped for being disabled can be queued
        // again.
        c->_startQueued = false;
        // A component disabled meanwhile is queued again when it is next enabled.
        if (c->_started || !c->_enabledState || c->IsDestroyRequested())
            continue;
        c->_started = true;
        Guard(*c, "Start", [&] { c->Start(); });
    }
}

void RuntimeImpl::Frame(float unscaledDeltaTime) {
    if (inFrame) {
        Log::Error("Runtime::Frame called from inside a frame; ignored.");
        return;
    }
    inFrame = true;

    phase = LoopPhase::Initialization;
    // Negative values, and NaN, which fails the comparison, count as 0.
    const float unscaled = unscaledDeltaTime > 0 ? unscaledDeltaTime : 0.0f;
    ++time.frameCount;
    time.unscaledDeltaTime = unscaled;
    time.unscaledTime += unscaled;
    // The cap applies before the scale: 0.5 s with a maximum of 0.1 and a scale of 2 gives 0.2,
    // while unscaledTime still advances by 0.5.
    time.deltaTime = std::min(unscaled, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;
    loop.Run(LoopPhase::Initialization);

    phase = LoopPhase::Start;
    RunStarts();
    loop.Run(LoopPhase::Start);

    phase = LoopPhase::FixedUpdate;
    const float frameDelta = time.deltaTime;
    // With a step of 0.02, fixedTime 0 and time 0.05, this runs steps to 0.02 and 0.04 and leaves
    // 0.01 for later frames. The small tolerance keeps rounding from delaying a step that is just
    // due.
    while (time.fixedTime + time.fixedDeltaTime <= time.time + 1e-9) {
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        // Code running in a step reads the step length as its delta; the frame's own value is put
        // back before Update.
        time.deltaTime = time.fixedDeltaTime;
        RunPass<&Component::FixedUpdate>(Component::FIXED_UPDATE_PASS, "FixedUpdate");
        loop.Run(LoopPhase::FixedUpdate);
        time.inFixedStep = false;
        time.deltaTime = frameDelta;
    }

    phase = LoopPhase::Update;
    RunPass<&Component::Update>(Component::UPDATE_PASS, "Update");
    loop.Run(LoopPhase::Update);

    phase = LoopPhase::LateUpdate;
    RunPass<&Component::LateUpdate>(Component::LATE_UPDATE_PASS, "LateUpdate");
    loop.Run(LoopPhase::LateUpdate);

    phase = LoopPhase::Render;
    loop.Run(LoopPhase::Render);

    phase = LoopPhase::EndOfFrame;
    loop.Run(LoopPhase::EndOfFrame);
    ProcessDestroyQueue();
    RunSceneLoads();
    // Comes last, when no pass is walking the lists any more.
    CompactRegistry();

    inFrame = false;
}

void RuntimeImpl::ProcessDestroyQueue() {
    // OnDisable and OnDestroy may request more destructions, so this repeats until the queue stays
    // empty. An object queued twice is freed once: its second Ref reads null.
    while (!destroyQueue.empty()) {
        std::vector<Ref<Object>> batch = std::move(destroyQueue);
        destroyQueue.clear();
        for (const Ref<Object>& ref : batch) {
            Object* o = ref.Get();
            if (!o)
                continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyObjectNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
    }
    if (!inFrame)
        CompactRegistry();
}

namespace {
// Lists parents before their children.
void Collect(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* child : go.GetTransform().Children())
        Collect(child->GetGameObject(), out);
}
}  // namespace

void RuntimeImpl::DestroyObjectNow(GameObject& root) {
    // Stops re-entry from callbacks and skips objects already covered by the destruction of an
    // ancestor.
    if (root._destroying)
        return;
    root._destroying = true;
    root.RefreshActive();  // OnDisable over the subtree

    // Collected after the OnDisable calls, so the list reflects any change they made to the tree.
    std::vector<GameObject*> nodes;
    Collect(root, nodes);
    for (GameObject* node : nodes) {
        node->_destroying = true;
        node->MarkDestroyRequested();
        node->CancelDestroyToken();
        // By index with the size read again each time, because OnDestroy may add components.
        for (std::size_t i = 0; i < node->_components.size(); ++i) {
            Component& c = *node->_components[i];
            c.MarkDestroyRequested();
            c.CancelDestroyToken();
            // Components that never woke get no OnDestroy. The transform needs its own test
            // because it is marked awoken at creation.
            if (c._awoken && &c != node->_transform) {
                Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
            }
        }
    }
    FreeTree(root);
}

void RuntimeImpl::FreeTree(GameObject& root) {
    Transform& t = root.GetTransform();
    if (t._parent) {
        auto& siblings = t._parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t._parent = nullptr;
    } else {
        RemoveRoot(root);
    }
    // Gathered before anything is erased, since walking the children later would read freed
    // parents. Lives end for the whole tree first, and only then are the objects erased.
    std::vector<GameObject*> nodes;
    Collect(root, nodes);
    for (GameObject* node : nodes) {
        for (auto& c : node->_components) {
            Unregister(*c);
            c->EndLife();
        }
        node->EndLife();
    }
    for (GameObject* node : nodes)
        objects.erase(node);
}

void RuntimeImpl::DestroyComponentNow(Component& c) {
    GameObject& go = *c._gameObject;
    // DestroyObjectNow already handles the components of an object being destroyed.
    if (go._destroying)
        return;
    DisableComponent(c);
    c.CancelDestroyToken();
    if (c._awoken)
        Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    Unregister(c);
    c.EndLife();
    auto& list = go._components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            // Moved out so that the component is deleted only after the list and the object's own
            // bookkeeping are up to date.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            go.ComponentsChanged();
            break;
        }
    }
}

void RuntimeImpl::RunSceneLoads() {
    while (!pendingLoads.empty()) {
        // Taken off the queue before any callback runs, since a builder may queue another load and
        // move the elements.
        auto [name, operation] = std::move(pendingLoads.front());
        pendingLoads.erase(pendingLoads.begin());
        auto it = sceneBuilders.find(name);
        if (it == sceneBuilders.end()) {
            std::string error =
                "Scene '" + name + "' couldn't be loaded: no scene of that name is registered.";
            Log::Error(error);
            // An unknown name fails the operation and leaves the current scene in place.
            operation.Complete(nullptr, std::move(error));
            continue;
        }
        // A copy, because the callbacks below could change the registered builders.
        const auto builder = it->second;
        if (gameScene) {
            // A copy, as destroying a root removes it from _roots.
            const std::vector<GameObject*> roots = gameScene->_roots;
            for (GameObject* root : roots)
                DestroyObjectNow(*root);
            ProcessDestroyQueue();
            gameScene->_loaded = false;
            // Kept instead of freed, so pointers to the old scene still lead to a Scene, now
            // marked as not loaded.
            retiredScenes.push_back(std::move(gameScene));
        }
        gameScene = std::make_unique<Scene>(name, false);
        std::string error;
        try {
            if (builder)
                builder(*gameScene);
        } catch (const std::exception& e) {
            error = "Scene '" + name + "' builder failed: " + e.what();
            Log::Error(error);
        } catch (...) {
            error = "Scene '" + name + "' builder failed.";
            Log::Error(error);
        }
        // Also raised when the builder threw: the scene keeps what was built so far, and the
        // operation receives both the scene and the error text.
        sceneLoaded.Raise(*gameScene);
        operation.Complete(gameScene.get(), std::move(error));
        ProcessDestroyQueue();
    }
}

void RuntimeImpl::Shutdown() {
    if (shutDown)
        return;
    // Set first, so a hook or callback that calls Shutdown again returns at once.
    shutDown = true;
    RunHooks(shutdownStartHooks);
    pendingLoads.clear();
    // The game scene goes first, so its OnDestroy callbacks can still use objects of the project
    // scene.
    for (Scene* scene : {gameScene.get(), projectScene.get()}) {
        if (!scene)
            continue;
        const std::vector<GameObject*> roots = scene->_roots;
        for (GameObject* root : roots)
            DestroyObjectNow(*root);
        ProcessDestroyQueue();
    }
    // Dormant trees (templates) never woke: they go without callbacks.
    std::vector<GameObject*> rest;
    // Only tree roots are gathered, as FreeTree takes the children along. A separate list is
    // needed because FreeTree erases from objects.
    for (auto& [ptr, object] : objects) {
        if (!object->GetTransform().Parent())
            rest.push_back(object.get());
    }
    for (GameObject* root : rest)
        FreeTree(*root);
    // Drops whatever the callbacks above queued; the objects are gone by now.
    pendingStart.clear();
    destroyQueue.clear();
    CompactRegistry();
    // These hooks run after all objects are destroyed, the start hooks before the first one is.
    RunHooks(shutdownHooks);
}

void RuntimeImpl::RunHooks(const std::vector<std::function<void()>>& hooks) {
    // A hook may add hooks: run by index.
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        // A copy, since adding a hook can reallocate the vector and would destroy the function
        // while it runs.
        const std::function<void()> hook = hooks[i];
        try {
            hook();
        } catch (...) {
            Log::Exception(std::current_exception(), "Runtime shutdown hook");
        }
    }
}

}  // namespace engine
