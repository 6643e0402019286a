// Continuous detection for fast triggers. Rockets, mines and rounds are trigger shapes carried by a body and
// move metres per step: tested only where they stand after each step, a 0.3 m piece or a thin hull between
// two of those places is never seen. Each step, every trigger that moved further than half its own size is
// swept from where it stood after the last step to where it stands now, and whatever it passed through
// counts as touched in this step: it hears the entry now and, if it is no longer there, the exit next step.
//
// Dynamic bodies get the same from Bullet's own continuous detection (set up with the body), which stops a
// fast solid at the first solid it would pass.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsBackend.h"

#include <algorithm>
#include <functional>

namespace engine::detail {
namespace {

// A trigger that moves less than this share of its smallest size per step cannot skip over anything that
// the end-of-step test would not catch on one side or the other.
constexpr float kSweepShare = 0.5f;

// Every object the sweep passes that the mover may meet, with the compound child Bullet reports.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    using Known = std::function<bool(const PhysicsObject&)>;
    SweepCollector(const PhysicsObject& mover, Known known) : _mover(mover), _known(std::move(known)) {}

    struct Hit {
        const PhysicsObject* object;
        int child;
        float fraction;
    };
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsObject* o = ObjectOf(proxy);
        // What the mover touched at the last step or touches now needs no sweep to be found.
        return o && o != &_mover && ShouldMeet(_mover, *o) && !_known(*o);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        const PhysicsObject* o = ObjectOf(result.m_hitCollisionObject);
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        if (o)
            hits.push_back({o, child, static_cast<float>(result.m_hitFraction)});
        // Not lowered: every shape along the whole sweep is wanted, not only the nearest.
        return m_closestHitFraction;
    }

private:
    const PhysicsObject& _mover;
    Known _known;
};

} // namespace

bool PhysicsBackend::AddSweptPairs(std::vector<Pair>& found) {
    bool added = false;
    for (PhysicsObject* o : _objects) {
        if (o->kind != PhysicsObject::Kind::Trigger || !o->body || !o->hasSweptFrom)
            continue;
        const btCollisionShape* shape = o->object->getCollisionShape();
        if (!shape || !shape->isConvex())
            continue;
        const btTransform& from = o->sweptFrom;
        const btTransform& to = o->object->getWorldTransform();
        const btScalar travel = (to.getOrigin() - from.getOrigin()).length();
        if (!(travel > kSweepShare * SmallestSize(*shape)))
            continue;
        Collider* self = o->parts[0];
        const size_t touching = found.size(); // sorted: this step's contacts
        const auto keyWith = [self](const Collider* other) {
            return std::min(self->_id, other->_id) == self->_id
                       ? static_cast<uint64_t>(self->_id) << 32 | other->_id
                       : static_cast<uint64_t>(other->_id) << 32 | self->_id;
        };
        const auto known = [&](const PhysicsObject& other) {
            // A compound is tested child by child, so only single shapes can be ruled out whole.
            if (other.parts.size() != 1)
                return false;
            const uint64_t key = keyWith(other.parts[0]);
            if (TouchedAtLastStep(key) || FindStanding(key))
                return true;
            const Pair probe{key, true, nullptr, nullptr, -1};
            const auto end = found.begin() + static_cast<std::ptrdiff_t>(touching);
            const auto it = std::lower_bound(found.begin(), end, probe,
                                             [](const Pair& x, const Pair& y) { return x.Precedes(y); });
            return it != end && it->SameAs(probe);
        };
        SweepCollector collector(*o, known);
        _world->convexSweepTest(static_cast<const btConvexShape*>(shape), from, to, collector, 0.f);
        for (const SweepCollector::Hit& hit : collector.hits) {
            Collider* other = hit.object->Part(hit.child);
            if (!other || other == self || !_owner.Layers().Meet(self->_layerSeen, other->_layerSeen))
                continue;
            Collider* a = self;
            Collider* b = other;
            if (b->_id < a->_id)
                std::swap(a, b);
            const uint64_t key = static_cast<uint64_t>(a->_id) << 32 | b->_id;
            // Already touching at the last step: whether it still does is for the end-of-step test to say.
            if (TouchedAtLastStep(key))
                continue;
            Pair pair{key, true, a, b, -1};
            pair.toi = hit.fraction;
            found.push_back(pair);
            added = true;
        }
    }
    return added;
}

void PhysicsBackend::RecordSweepStarts() {
    for (PhysicsObject* o : _objects) {
        if (o->kind != PhysicsObject::Kind::Trigger || !o->body)
            continue;
        o->sweptFrom = o->object->getWorldTransform();
        o->hasSweptFrom = true;
    }
}

} // namespace engine::detail
