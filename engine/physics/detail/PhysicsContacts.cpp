// Which colliders touch, step by step, and the trigger and collision hooks that follows from it.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsBackend.h"

#include <algorithm>

namespace engine::detail {
namespace {

// Solid shapes this close count as touching: resting contacts hover around zero.
constexpr float kContactSlop = 0.01f;

uint64_t KeyOf(uint32_t idA, uint32_t idB) {
    return static_cast<uint64_t>(std::min(idA, idB)) << 32 | std::max(idA, idB);
}

} // namespace

PhysicsObject* PhysicsBackend::OwningObject(const Collider& c) const {
    if (c._object)
        return c._object.get();
    return c._attached && c._attached->_object ? c._attached->_object.get() : nullptr;
}

namespace {

// The pair of a key and kind in a list sorted by Pair::Precedes, or null.
template <class V> auto* SortedPairAt(V& pairs, uint64_t key, bool trigger) {
    const typename V::value_type probe{key, trigger, nullptr, nullptr, -1};
    auto it = std::lower_bound(pairs.begin(), pairs.end(), probe,
                               [](const auto& x, const auto& y) { return x.Precedes(y); });
    return it != pairs.end() && it->SameAs(probe) ? &*it : nullptr;
}

// The first entry of a key in a list sorted by key, or null.
template <class V> auto* KeyAt(V& sorted, uint64_t key) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                               [](const auto& x, uint64_t k) { return x.key < k; });
    return it != sorted.end() && it->key == key ? &*it : nullptr;
}

template <class V> auto* StandingAt(V& standing, uint64_t key) {
    auto it = std::lower_bound(standing.begin(), standing.end(), key,
                               [](const auto& x, uint64_t k) { return x.pair.key < k; });
    return it != standing.end() && it->pair.key == key ? &it->pair : nullptr;
}

} // namespace

PhysicsBackend::Pair* PhysicsBackend::FindPair(uint64_t key, bool trigger) {
    if (Pair* p = SortedPairAt(_pairs, key, trigger))
        return p;
    return trigger ? FindStanding(key) : nullptr;
}

PhysicsBackend::Pair* PhysicsBackend::FindStanding(uint64_t key) {
    return StandingAt(_standing, key);
}

bool PhysicsBackend::TouchedAtLastStep(uint64_t key) const {
    return SortedPairAt(_pairs, key, true) || StoodBefore(key);
}

bool PhysicsBackend::StoodBefore(uint64_t key) const {
    return KeyAt(_ended, key) || (StandingAt(_standing, key) && !KeyAt(_began, key));
}

void PhysicsBackend::UpdateContacts() {
    _scratch.clear();
    const LayerTable& layers = _owner.Layers();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const PhysicsObject* o0 = ObjectOf(m->getBody0());
        const PhysicsObject* o1 = ObjectOf(m->getBody1());
        if (!o0 || !o1)
            continue;
        const bool trigger =
            o0->kind == PhysicsObject::Kind::Trigger || o1->kind == PhysicsObject::Kind::Trigger;
        const float threshold = trigger ? 0.f : kContactSlop;
        // Between two single shapes every point names the same pair: the first close one is enough.
        const bool onePair = o0->parts.size() == 1 && o1->parts.size() == 1;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& point = m->getContactPoint(j);
            if (point.getDistance() > threshold)
                continue;
            Collider* c0 = o0->Part(point.m_index0);
            Collider* c1 = o1->Part(point.m_index1);
            if (!c0 || !c1 || c0 == c1 || !layers.Meet(c0->_layerSeen, c1->_layerSeen))
                continue;
            if (c1->_id < c0->_id)
                std::swap(c0, c1);
            _scratch.push_back({KeyOf(c0->_id, c1->_id), trigger, c0, c1, i});
            if (onePair)
                break;
        }
    }
    // Ties go to the lower manifold index, so each pair keeps the first manifold that reported it.
    const auto sortAndMerge = [this](size_t from) {
        std::sort(_scratch.begin() + static_cast<std::ptrdiff_t>(from), _scratch.end());
        std::inplace_merge(_scratch.begin(), _scratch.begin() + static_cast<std::ptrdiff_t>(from),
                           _scratch.end());
        _scratch.erase(std::unique(_scratch.begin(), _scratch.end(),
                                   [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                       _scratch.end());
    };
    sortAndMerge(0);
    _began.clear();
    _ended.clear();
    UpdateStandingOverlaps(_began, _ended);
    // Sweeps last: they skip what this step's contacts already found.
    const size_t touching = _scratch.size();
    const bool swept = AddSweptPairs(_scratch);
    if (swept)
        sortAndMerge(touching);

    // The other pairs: both lists are sorted, walk them side by side. Entries and exits are held back to be
    // put in key order with the standing overlaps' own.
    _stepEvents.clear();
    const auto eventOf = [](const Pair& pair, Event::Type type) {
        Event e;
        e.type = type;
        e.a = pair.a;
        e.b = pair.b;
        e.key = pair.key;
        e.lifeA = pair.a->LifeToken();
        e.lifeB = pair.b->LifeToken();
        return e;
    };
    // An entry carries when in the step it happened; an exit, who had heard of the entry.
    const auto entry = [&eventOf](const Pair& entered) {
        Event e = eventOf(entered, entered.trigger ? Event::Type::TriggerEnter : Event::Type::CollisionEnter);
        e.toi = entered.toi;
        return e;
    };
    const auto exit = [&eventOf](const Pair& left) {
        Event e = eventOf(left, Event::Type::TriggerExit);
        e.enteredA = left.enteredA;
        e.enteredB = left.enteredB;
        return e;
    };
    // A pair that moved between the two kinds (a body rebuilt from one box to a compound, or back) still
    // touches: it is taken out of the changes on both sides (marked with manifold -2), and keeps who has
    // heard of it.
    constexpr int kTaken = -2;
    const auto change = [](std::vector<Pair>& list, uint64_t key) -> Pair* {
        Pair* p = KeyAt(list, key);
        return p && p->manifold != kTaken ? p : nullptr;
    };
    size_t i = 0, j = 0;
    while (i < _pairs.size() || j < _scratch.size()) {
        if (j < _scratch.size() && (i == _pairs.size() || _scratch[j].Precedes(_pairs[i]))) {
            Pair& entered = _scratch[j++];
            if (Pair* ended = entered.trigger ? change(_ended, entered.key) : nullptr) {
                entered.enteredA = ended->enteredA;
                entered.enteredB = ended->enteredB;
                ended->manifold = kTaken;
                continue;
            }
            ++entered.a->_pairCount;
            ++entered.b->_pairCount;
            Event e = entry(entered);
            if (!entered.trigger) {
                e.seenByA = MakeCollision(entered, true);
                e.seenByB = MakeCollision(entered, false);
            }
            _stepEvents.push_back(std::move(e));
        } else if (i < _pairs.size() && (j == _scratch.size() || _pairs[i].Precedes(_scratch[j]))) {
            const Pair& left = _pairs[i++];
            if (Pair* began = left.trigger ? change(_began, left.key) : nullptr) {
                if (Pair* now = FindStanding(left.key)) {
                    now->enteredA = left.enteredA;
                    now->enteredB = left.enteredB;
                }
                began->manifold = kTaken;
                continue;
            }
            --left.a->_pairCount;
            --left.b->_pairCount;
            if (left.trigger)
                _stepEvents.push_back(exit(left));
        } else {
            // Still touching: carry over who has heard of it.
            _scratch[j].enteredA = _pairs[i].enteredA;
            _scratch[j].enteredB = _pairs[i].enteredB;
            ++i;
            ++j;
        }
    }
    // Only what entered or left changed the counts: a battle's thousands of lasting overlaps are not
    // touched again.
    _pairs.swap(_scratch);

    // All of this step's entries and exits in key order, as one walk over every pair would give them.
    const size_t firstEvent = _events.size();
    size_t b = 0, d = 0, k = 0;
    const auto nextKey = [](const std::vector<Pair>& list, size_t& at) {
        while (at < list.size() && list[at].manifold == kTaken)
            ++at;
        return at < list.size() ? list[at].key : UINT64_MAX;
    };
    for (;;) {
        const uint64_t kb = nextKey(_began, b), kd = nextKey(_ended, d);
        const uint64_t ks = k < _stepEvents.size() ? _stepEvents[k].key : UINT64_MAX;
        if (kb == UINT64_MAX && kd == UINT64_MAX && ks == UINT64_MAX)
            break;
        // Per key the other pairs' solid contact (not a trigger) comes before a trigger overlap.
        const bool solidFirst = ks != UINT64_MAX && _stepEvents[k].type == Event::Type::CollisionEnter;
        if ((ks < kb && ks < kd) || (ks == std::min(kb, kd) && solidFirst)) {
            _events.push_back(std::move(_stepEvents[k++]));
        } else if (kd <= kb) {
            const Pair& left = _ended[d++];
            --left.a->_pairCount;
            --left.b->_pairCount;
            _events.push_back(exit(left));
        } else {
            Pair& entered = _began[b++];
            ++entered.a->_pairCount;
            ++entered.b->_pairCount;
            _events.push_back(entry(entered));
        }
    }
    // A rocket that passed a piece and then reached the water hears the piece first: entries go in the
    // order they happened along the sweeps (after this step's exits and collisions, which need no order).
    if (swept)
        std::stable_sort(_events.begin() + static_cast<std::ptrdiff_t>(firstEvent), _events.end(),
                         [](const Event& x, const Event& y) {
                             const auto when = [](const Event& e) {
                                 return e.type == Event::Type::TriggerEnter ? e.toi : -1.f;
                             };
                             return when(x) < when(y);
                         });
}

Collision PhysicsBackend::MakeCollision(const Pair& pair, bool forA) const {
    Collider* self = forA ? pair.a : pair.b;
    Collider* other = forA ? pair.b : pair.a;
    Collision collision;
    collision.collider = other;
    collision.rigidbody = other->_object ? nullptr : other->_attached;
    const PhysicsObject* selfObject = OwningObject(*self);
    const PhysicsObject* otherObject = OwningObject(*other);
    const Vec3 selfVelocity = selfObject && selfObject->kind == PhysicsObject::Kind::Body
                                  ? selfObject->velocityBeforeStep
                                  : Vec3(0.f);
    const Vec3 otherVelocity = otherObject && otherObject->kind == PhysicsObject::Kind::Body
                                   ? otherObject->velocityBeforeStep
                                   : Vec3(0.f);
    collision.relativeVelocity = otherVelocity - selfVelocity;
    const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(pair.manifold);
    const bool selfIsBody0 = ObjectOf(m->getBody0()) == selfObject;
    for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& point = m->getContactPoint(j);
        if (point.getDistance() > kContactSlop)
            continue;
        const PhysicsObject* o0 = ObjectOf(m->getBody0());
        const PhysicsObject* o1 = ObjectOf(m->getBody1());
        Collider* c0 = o0->Part(point.m_index0);
        Collider* c1 = o1->Part(point.m_index1);
        if (!((c0 == self && c1 == other) || (c0 == other && c1 == self)))
            continue;
        ContactPoint contact;
        contact.point = (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
        // Bullet's normal points from body 1 towards body 0.
        contact.normal = selfIsBody0 ? FromBt(point.m_normalWorldOnB) : -FromBt(point.m_normalWorldOnB);
        contact.separation = point.getDistance();
        contact.thisCollider = self;
        contact.otherCollider = other;
        collision.contacts.push_back(contact);
    }
    return collision;
}

void PhysicsBackend::DropPairsOf(Collider& c, bool notify) {
    // Queued entries nobody has heard yet are forgotten; queued exits still reach the other side.
    std::vector<Event> exits;
    for (auto it = _events.begin(); it != _events.end();) {
        if (it->a == &c || it->b == &c) {
            if (it->type == Event::Type::TriggerExit)
                exits.push_back(*it);
            it = _events.erase(it);
        } else {
            ++it;
        }
    }
    // Most colliders that leave (rounds, effects, debris) touch nothing at that moment.
    std::vector<Pair> open;
    if (c._pairCount > 0) {
        for (const Pair& p : _pairs)
            if (p.trigger && (p.a == &c || p.b == &c))
                open.push_back(p);
        std::erase_if(_pairs, [&](const Pair& p) {
            if (p.a != &c && p.b != &c)
                return false;
            --p.a->_pairCount;
            --p.b->_pairCount;
            return true;
        });
        for (const StandingOverlap& o : _standing)
            if (o.pair.a == &c || o.pair.b == &c)
                open.push_back(o.pair);
        std::erase_if(_standing, [&](const StandingOverlap& o) {
            if (o.pair.a != &c && o.pair.b != &c)
                return false;
            --o.pair.a->_pairCount;
            --o.pair.b->_pairCount;
            return true;
        });
        // The other sides hear of it in key order, as they would from one list of every pair.
        std::sort(open.begin(), open.end(), [](const Pair& x, const Pair& y) { return x.Precedes(y); });
    }
    if (!notify)
        return;
    for (const Event& e : exits) {
        Collider* other = e.a == &c ? e.b : e.a;
        if ((e.a == &c ? e.enteredB : e.enteredA) && other->_registered)
            DeliverTo(*other, c, Event::Type::TriggerExit, nullptr);
    }
    for (const Pair& p : open) {
        Collider* other = p.a == &c ? p.b : p.a;
        if ((p.a == &c ? p.enteredB : p.enteredA) && other->_registered)
            DeliverTo(*other, c, Event::Type::TriggerExit, nullptr);
    }
}

void PhysicsBackend::DeliverEvents() {
    // Hooks may start more events (a collider switched off inside one); the outer loop takes them up.
    if (_delivering)
        return;
    _delivering = true;
    while (!_events.empty()) {
        Event e = std::move(_events.front());
        _events.pop_front();
        Deliver(e);
    }
    _delivering = false;
}

bool PhysicsBackend::Alive(const std::weak_ptr<const void>& life, const Collider* c) {
    return !life.expired() && c->_registered;
}

void PhysicsBackend::Deliver(const Event& e) {
    const auto both = [&] { return Alive(e.lifeA, e.a) && Alive(e.lifeB, e.b); };
    switch (e.type) {
    case Event::Type::TriggerEnter: {
        // Mark each side as told before its hook runs, so a hook that ends the overlap sends a matching exit.
        if (!both())
            return;
        if (Pair* p = FindPair(e.key, true))
            p->enteredA = true;
        else
            return;
        DeliverTo(*e.a, *e.b, e.type, nullptr);
        if (!both())
            return;
        if (Pair* p = FindPair(e.key, true))
            p->enteredB = true;
        else
            return;
        DeliverTo(*e.b, *e.a, e.type, nullptr);
        break;
    }
    case Event::Type::TriggerExit:
        // Exits are queued only while both colliders are in the world; the one that left sends its own.
        if (e.enteredA && both())
            DeliverTo(*e.a, *e.b, e.type, nullptr);
        if (e.enteredB && both())
            DeliverTo(*e.b, *e.a, e.type, nullptr);
        break;
    case Event::Type::CollisionEnter:
        if (!both())
            return;
        DeliverTo(*e.a, *e.b, e.type, &e.seenByA);
        if (both())
            DeliverTo(*e.b, *e.a, e.type, &e.seenByB);
        break;
    }
}

void PhysicsBackend::DeliverTo(Collider& receiver, Collider& other, Event::Type type,
                               const Collision* collision) {
    // The collider's own object hears it, and so does its body's object when that is another one.
    GameObject* targets[2] = {&receiver.gameObject(), nullptr};
    if (receiver._attached && &receiver._attached->gameObject() != targets[0])
        targets[1] = &receiver._attached->gameObject();
    // A hook may destroy either collider on the spot; the rest of the listeners are then skipped.
    const std::weak_ptr<const void> receiverLife = receiver.LifeToken(), otherLife = other.LifeToken();
    for (GameObject* target : targets) {
        if (receiverLife.expired() || otherLife.expired())
            return;
        if (!target || target->IsDestroying() || !target->ActiveInHierarchy())
            continue;
        struct Listener {
            Component* component;
            std::weak_ptr<const void> life;
        };
        std::vector<Listener> listeners;
        for (const auto& component : target->Components())
            listeners.push_back({component.get(), component->LifeToken()});
        for (const Listener& l : listeners) {
            if (receiverLife.expired() || otherLife.expired())
                return;
            if (l.life.expired() || l.component->IsDestroying())
                continue;
            switch (type) {
            case Event::Type::TriggerEnter:
                l.component->OnTriggerEnter(other);
                break;
            case Event::Type::TriggerExit:
                l.component->OnTriggerExit(other);
                break;
            case Event::Type::CollisionEnter:
                l.component->OnCollisionEnter(*collision);
                break;
            }
        }
    }
}

} // namespace engine::detail
