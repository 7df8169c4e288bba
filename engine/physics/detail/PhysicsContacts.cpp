/*
 * Turns Bullet's contact manifolds into enter, stay and exit events and delivers them to colliders
 * and listener components. ScanContacts matches the current manifolds against the pairs kept from
 * the last step and queues events; DispatchEvents then empties that queue and calls user code, so
 * it has to run after the scan. The pair list and its index by collider pointers describe the same
 * pairs and must change together. DropPairs takes a collider out of the list, the index and the
 * queue, so none of them keeps a pointer to it.
 */
#include "engine/physics/detail/PhysicsWorldInternal.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

// Contacts: touching pairs found after each step, and their events dispatched to the colliders and
// their listener components.

void PhysicsWorld::WakeTouching(const ColliderState& c) {
    // A pair is stored once, so the collider may be on either side. Static partners have no body
    // to wake, and a body that is not in the world is left alone.
    for (const ContactPair& p : _pairs) {
        const ColliderState* other = p.a == &c ? p.b : (p.b == &c ? p.a : nullptr);
        if (other && other->body && other->body->inWorld)
            other->body->body->activate(true);
    }
}

// Forgets the pairs of a collider without queuing an Exit event for them. ScanContacts can no
// longer see such a pair end, because it compares only against the pairs still listed.
void PhysicsWorld::DropPairs(const ColliderState& c) {
    const auto before = _pairs.size();
    std::erase_if(_pairs, [&](const ContactPair& p) { return p.a == &c || p.b == &c; });
    if (_pairs.size() != before) {
        // The index stores positions in the list, and erasing shifts the later ones, so it is
        // rebuilt whole.
        _pairIndex.clear();
        for (std::size_t i = 0; i < _pairs.size(); ++i)
            _pairIndex[{_pairs[i].a, _pairs[i].b}] = i;
    }
    // Queued events are blanked rather than erased; DispatchEvents skips an item whose colliders
    // are null.
    for (auto& item : _events->items) {
        if (item.a == &c || item.b == &c)
            item.a = item.b = nullptr;
    }
}

namespace {

// Listeners are looked for on the object that owns the body, so a collider attached to a body on
// another object reports there. A collider without a body reports to its own object.
GameObject& ReceiverObject(const ColliderState& c) {
    return c.body ? c.body->owner->GetGameObject() : c.owner->GetGameObject();
}

}  // namespace

// Tells whether anything on this side would receive an event, so that ScanContacts can avoid
// collecting samples for pairs nobody listens to. Event subscriptions are tested afresh on each
// call; the search through components is cached in the collider state.
bool PhysicsWorld::Wants(ColliderState& c, bool trigger) const {
    Collider& collider = *c.owner;
    if (trigger) {
        if (!collider.TriggerEnter().Empty() || !collider.TriggerStay().Empty() ||
            !collider.TriggerExit().Empty()) {
            return true;
        }
    } else if (!collider.CollisionEnter().Empty() || !collider.CollisionStay().Empty() ||
               !collider.CollisionExit().Empty()) {
        return true;
    }
    // The cache is keyed by the receiving object, its component count and the address of its last
    // component. Adding a component changes the count, and moving the collider to another body
    // changes the object; either one triggers a new scan with dynamic_cast.
    GameObject& object = ReceiverObject(c);
    const std::size_t count = object.ComponentCount();
    const void* last = count ? &object.GetComponentAt(count - 1) : nullptr;
    if (c.listenersOf != &object || c.listenersCount != count || c.listenersLast != last) {
        c.listenersOf = &object;
        c.listenersCount = count;
        c.listenersLast = last;
        c.collisionListeners = false;
        c.triggerListeners = false;
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = object.GetComponentAt(i);
            c.collisionListeners = c.collisionListeners || dynamic_cast<ICollisionListener*>(&component);
            c.triggerListeners = c.triggerListeners || dynamic_cast<ITriggerListener*>(&component);
        }
    }
    return trigger ? c.triggerListeners : c.collisionListeners;
}

// Walks Bullet's manifolds, that is the pairs in contact, and compares them with the pairs of the last
// step: the cost follows the contacts, not the bodies.
void PhysicsWorld::ScanContacts() {
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        // Bullet keeps a manifold while two bounding boxes overlap, even when the shapes have no
        // contact points.
        if (count == 0)
            continue;
        const Proxy* p0 = ProxyOf(m->getBody0());
        const Proxy* p1 = ProxyOf(m->getBody1());
        if (!p0 || !p1 || p0->kind == Proxy::Kind::Rope || p1->kind == Proxy::Kind::Rope)
            continue;
        // The points of a manifold mostly join the same two colliders: their pair is looked up once.
        const ColliderState* found0 = nullptr;
        const ColliderState* found1 = nullptr;
        std::size_t index = 0;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // One Bullet object can carry several colliders, so the collider is resolved for each
            // point from the point's shape index.
            ColliderState* c0 = p0->ColliderAt(pt.m_index0);
            ColliderState* c1 = p1->ColliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->registered || !c1->registered)
                continue;
            const bool trigger = c0->trigger || c1->trigger;
            const float distance = pt.getDistance();
            // Triggers need real penetration, while solid contacts count from a gap smaller than
            // CONTACT_OFFSET. Written as a negated comparison, the test also rejects a NaN
            // distance.
            if (trigger ? !(distance < 0.0f) : !(distance < CONTACT_OFFSET))
                continue;
            if (!LayersCollide(c0->layer, c1->layer))
                continue;
            // A trigger pair needs a body on at least one side. A solid pair needs a body that is
            // not kinematic, so kinematic against static, or two kinematic bodies, yield no
            // collision events.
            if (trigger) {
                if (!c0->body && !c1->body)
                    continue;
            } else {
                const bool dynamic0 = c0->body && !c0->body->kinematic;
                const bool dynamic1 = c1->body && !c1->body->kinematic;
                if (!dynamic0 && !dynamic1)
                    continue;
            }
            // The collider with the lower instance id becomes a, whatever order Bullet reports.
            // With ids 7 and 4, the collider with id 4 is a in each step, so the pair finds its
            // old entry again.
            const bool swap = c1->owner->GetInstanceId() < c0->owner->GetInstanceId();
            ColliderState* a = swap ? c1 : c0;
            ColliderState* b = swap ? c0 : c1;
            if (c0 != found0 || c1 != found1) {
                // A new pair is appended at the current end of the list, which is why the size
                // before the push is its index. The index is kept instead of a pointer because
                // push_back may move the pairs.
                auto [it, added] = _pairIndex.try_emplace({a, b}, _pairs.size());
                if (added)
                    _pairs.push_back({a, b, trigger, _stepIndex, _stepIndex, false, {}});
                index = it->second;
                found0 = c0;
                found1 = c1;
                ContactPair& pair = _pairs[index];
                // Runs once per pair and step. A second manifold for the same pair finds lastStep
                // already current and adds its samples to those of the first. A new pair is
                // created with the current step, hence the separate test of added.
                if (added || pair.lastStep != _stepIndex) {
                    pair.trigger = trigger;
                    pair.interested = Wants(*a, trigger) || Wants(*b, trigger);
                    pair.samples.clear();
                }
                pair.lastStep = _stepIndex;
            }
            ContactPair& pair = _pairs[index];
            if (!trigger && pair.interested) {
                ContactSample s;
                s.pointA = swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
                s.pointB = swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
                // Bullet's normal points from its second object towards its first. After a swap it
                // is negated, so that it points towards a in both cases.
                s.normalToA = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
                s.distance = distance;
                s.impulse = pt.getAppliedImpulse();
                pair.samples.push_back(s);
            }
        }
    }
    // For dynamic bodies the velocity from before the step is used, because by now the solver has
    // already changed it through the impact. Kinematic bodies are not changed by contacts, so
    // their current velocity serves.
    auto velocityOf = [](const ColliderState* c) {
        if (!c->body)
            return btVector3(0, 0, 0);
        return c->body->kinematic ? c->body->body->getLinearVelocity() : ToBt(c->body->preStepVelocity);
    };
    // A collider without a body counts as asleep, so a crate sleeping on static ground stops
    // producing Stay events. Enter and Exit are still queued.
    auto asleep = [](const ColliderState* c) {
        if (!c->body)
            return true;
        return !c->body->body->isActive();
    };
    // Events in the order the pairs began; pairs not found this step end.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _pairs.size(); ++i) {
        ContactPair& pair = _pairs[i];
        const bool current = pair.lastStep == _stepIndex;
        if (pair.interested &&
            (!current || pair.firstStep == _stepIndex || !asleep(pair.a) || !asleep(pair.b))) {
            Events::Item item{Events::Type::Stay, pair.trigger,      pair.a, pair.b, {},
                              velocityOf(pair.a), velocityOf(pair.b)};
            if (!current) {
                item.type = Events::Type::Exit;
                // An ended pair has no impact to describe, so the velocities after the step
                // replace those chosen above.
                item.velocityA = pair.a->body ? pair.a->body->body->getLinearVelocity() : btVector3(0, 0, 0);
                item.velocityB = pair.b->body ? pair.b->body->body->getLinearVelocity() : btVector3(0, 0, 0);
            } else {
                if (pair.firstStep == _stepIndex)
                    item.type = Events::Type::Enter;
                item.samples = std::move(pair.samples);
                pair.samples.clear();
            }
            _events->items.push_back(std::move(item));
        }
        if (!current)
            continue;
        // Compacts the list in place and keeps its order. If the middle one of three pairs ended,
        // the third moves to slot 1, kept ends at 2 and the tail is erased.
        if (kept != i)
            _pairs[kept] = std::move(pair);
        ++kept;
    }
    if (kept != _pairs.size()) {
        _pairs.erase(_pairs.begin() + static_cast<std::ptrdiff_t>(kept), _pairs.end());
        // The surviving pairs have moved, so the stored positions are rebuilt. When no pair ended,
        // the index is still right and this cost is avoided.
        _pairIndex.clear();
        for (std::size_t i = 0; i < _pairs.size(); ++i)
            _pairIndex[{_pairs[i].a, _pairs[i].b}] = i;
    }
}

namespace {

template <class Listener, class F>
void NotifyComponents(GameObject& object, F&& call) {
    if (object.GetComponent<Listener>() == nullptr)
        return;  // the usual case, known without casting every component
    // The count is read again on each pass because a listener may add or remove components. An
    // exception is logged per component, so the remaining listeners are still called.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (auto* listener = dynamic_cast<Listener*>(&component)) {
            try {
                call(*listener);
            } catch (...) {
                Log::Exception(std::current_exception(), component.GetTypeName());
            }
        }
    }
}

}  // namespace

void PhysicsWorld::DispatchEvents() {
    // The queue is moved to a local vector first, so events queued by a handler do not disturb
    // this loop. The clear puts the moved-from vector into a known empty state.
    std::vector<Events::Item> items = std::move(_events->items);
    _events->items.clear();
    for (Events::Item& item : items) {
        // Nearest points first, the same for both sides.
        std::stable_sort(
            item.samples.begin(), item.samples.end(),
            [](const ContactSample& x, const ContactSample& y) { return x.distance < y.distance; });
        for (int side = 0; side < 2; ++side) {
            ColliderState* self = side == 0 ? item.a : item.b;
            ColliderState* other = side == 0 ? item.b : item.a;
            // Tested for each side, since handlers of the first side may have unregistered either
            // collider.
            if (!self || !other || !self->registered || !other->registered)
                continue;
            Collider& me = *self->owner;
            Collider& them = *other->owner;
            if (item.trigger) {
                Event<Collider&>& event =
                    item.type == Events::Type::Enter
                        ? me.TriggerEnter()
                        : (item.type == Events::Type::Stay ? me.TriggerStay() : me.TriggerExit());
                event.Raise(them);
                NotifyComponents<ITriggerListener>(ReceiverObject(*self), [&](ITriggerListener& l) {
                    if (item.type == Events::Type::Enter) {
                        l.OnTriggerEnter(them);
                    } else if (item.type == Events::Type::Stay) {
                        l.OnTriggerStay(them);
                    } else {
                        l.OnTriggerExit(them);
                    }
                });
                continue;
            }
            // Samples are stored from the viewpoint of a, so the normals are flipped for b. With
            // normal (0, 1, 0) and impulses 2 and 3, a receives (0, 5, 0) and b receives (0, -5,
            // 0).
            const float sign = side == 0 ? 1.0f : -1.0f;
            std::vector<ContactPoint> contacts;
            contacts.reserve(item.samples.size());
            btVector3 impulse(0, 0, 0);
            for (const ContactSample& s : item.samples) {
                const btVector3 normal = s.normalToA * sign;
                // The reported point lies midway between the two surface points. An Exit event has
                // no samples, so its contact list is empty and its impulse zero.
                contacts.push_back(
                    {FromBt((s.pointA + s.pointB) * 0.5f), FromBt(normal), s.distance, &me, &them});
                impulse += normal * s.impulse;
            }
            const btVector3 mine = side == 0 ? item.velocityA : item.velocityB;
            const btVector3 theirs = side == 0 ? item.velocityB : item.velocityA;
            // The relative velocity is that of the other collider seen from this one: if a falls
            // at (0, -3, 0) onto something at rest, a is told (0, 3, 0) and b (0, -3, 0).
            const Collision collision(&them, other->body ? other->body->owner : nullptr, std::move(contacts),
                                      FromBt(theirs - mine), FromBt(impulse));
            Event<const Collision&>& event =
                item.type == Events::Type::Enter
                    ? me.CollisionEnter()
                    : (item.type == Events::Type::Stay ? me.CollisionStay() : me.CollisionExit());
            event.Raise(collision);
            // A handler of the event may have unregistered this collider; its listener components
            // are then not called.
            if (!self->registered)
                continue;
            NotifyComponents<ICollisionListener>(ReceiverObject(*self), [&](ICollisionListener& l) {
                if (item.type == Events::Type::Enter) {
                    l.OnCollisionEnter(collision);
                } else if (item.type == Events::Type::Stay) {
                    l.OnCollisionStay(collision);
                } else {
                    l.OnCollisionExit(collision);
                }
            });
        }
    }
}

}  // namespace engine::physics_detail
