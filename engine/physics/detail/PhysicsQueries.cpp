// Ray casts and sphere overlaps against the Bullet world.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsBackend.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

bool Accepts(const Collider* c, uint32_t layerMask, bool triggers) {
    return c && (triggers || !c->IsTrigger()) && (Layers::Mask(c->gameObject().layer) & layerMask) != 0;
}

// Collects the nearest hit or every hit, skipping colliders the query does not want. Compound children
// are told apart by the index Bullet reports for them. Bullet finds the shape; the point, distance and
// normal come from the collider's exact intersection, since Bullet's convex cast is only good to a few
// millimetres at a hundred metres.
//
// A hit counts only when both agree, so the exact test (a few slab or sphere sums) is asked first, before
// Bullet runs its convex cast on a candidate (thousands of instructions): an object none of whose parts the
// ray meets, or meets no nearer than the hit already found, could never be taken and is passed over. The
// hits taken are the same as when Bullet is asked about every candidate.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const Ray& ray, float length, uint32_t layerMask, bool triggers, bool all)
        : _ray(ray), _length(length), _layerMask(layerMask), _triggers(triggers), _all(all) {}

    struct Hit {
        float fraction;
        Vec3 normal;
        Collider* collider;
    };
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsObject* o = ObjectOf(proxy);
        if (!o || !o->hasShape || (!_triggers && o->kind == PhysicsObject::Kind::Trigger))
            return false;
        // The exact answers for each part, kept for addSingleResult, which Bullet calls for this object
        // before it asks about the next one.
        _tested = o;
        _exact.resize(o->parts.size());
        bool any = false;
        for (size_t i = 0; i < o->parts.size(); ++i) {
            Exact& e = _exact[i];
            e.hit =
                Accepts(o->parts[i], _layerMask, _triggers) && o->parts[i]->Raycast(_ray, e.result, _length);
            any = any || (e.hit && CouldTake(e.result.distance / _length));
        }
        return any;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const PhysicsObject* o = ObjectOf(result.m_collisionObject);
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = o ? o->Part(child) : nullptr;
        RaycastHit exact;
        if (o && o == _tested && collider) {
            // Part() reads a child index it does not know as the first part.
            const size_t index =
                child >= 0 && static_cast<size_t>(child) < o->parts.size() ? static_cast<size_t>(child) : 0;
            // Refused by the layers or the triggers, or Bullet grazing a shape within its rounding margin,
            // which is not a hit on the shape itself.
            if (!_exact[index].hit)
                return m_closestHitFraction;
            exact = _exact[index].result;
        } else if (!Accepts(collider, _layerMask, _triggers) || !collider->Raycast(_ray, exact, _length)) {
            return m_closestHitFraction;
        }
        const Hit hit{exact.distance / _length, exact.normal, collider};
        if (_all) {
            hits.push_back(hit);
            return m_closestHitFraction; // stays 1: keep looking along the whole ray
        }
        if (CouldTake(hit.fraction)) {
            hits.assign(1, hit);
            m_closestHitFraction = hit.fraction;
            m_collisionObject = result.m_collisionObject;
        }
        return m_closestHitFraction;
    }

private:
    // Whether an exact hit this far along the ray would be taken.
    bool CouldTake(float fraction) const { return _all || hits.empty() || fraction < hits[0].fraction; }

    struct Exact {
        bool hit = false;
        RaycastHit result;
    };

    Ray _ray;
    float _length;
    uint32_t _layerMask;
    bool _triggers;
    bool _all;
    mutable const PhysicsObject* _tested = nullptr;
    mutable std::vector<Exact> _exact;
};

class AabbCollector : public btBroadphaseAabbCallback {
public:
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

} // namespace

void PhysicsBackend::PrepareQuery() {
    if (_owner.autoSyncTransforms)
        Sync(true);
    else
        Flush();
}

// Bullet wants a finite segment. An unlimited ray is cut where it leaves the box around everything in the
// world, which keeps the hit fraction (and so the hit point) as precise as a short ray's.
static float UsableLength(btBroadphaseInterface& broadphase, const Ray& ray, float maxDistance) {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    float reach = 0.f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                     (corner & 4) ? hi.z() : lo.z());
        reach = std::max(reach, glm::length(p - ray.origin));
    }
    reach += 1.f;
    return std::isfinite(maxDistance) ? std::min(maxDistance, reach) : reach;
}

bool PhysicsBackend::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                             bool triggers) {
    PrepareQuery();
    if (_objects.empty() || glm::length(ray.direction) < 0.5f || !(maxDistance > 0.f))
        return false;
    const float length = UsableLength(*_broadphase, ray, maxDistance);
    RayCollector collector(ray, length, layerMask, triggers, false);
    _world->rayTest(ToBt(ray.origin), ToBt(ray.GetPoint(length)), collector);
    if (collector.hits.empty())
        return false;
    const auto& h = collector.hits[0];
    hit.distance = h.fraction * length;
    hit.point = ray.GetPoint(hit.distance);
    hit.normal = h.normal;
    hit.collider = h.collider;
    return true;
}

std::vector<RaycastHit> PhysicsBackend::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                   bool triggers) {
    PrepareQuery();
    std::vector<RaycastHit> out;
    if (_objects.empty() || glm::length(ray.direction) < 0.5f || !(maxDistance > 0.f))
        return out;
    const float length = UsableLength(*_broadphase, ray, maxDistance);
    RayCollector collector(ray, length, layerMask, triggers, true);
    _world->rayTest(ToBt(ray.origin), ToBt(ray.GetPoint(length)), collector);
    std::stable_sort(
        collector.hits.begin(), collector.hits.end(),
        [](const RayCollector::Hit& a, const RayCollector::Hit& b) { return a.fraction < b.fraction; });
    for (const auto& h : collector.hits) {
        RaycastHit hit;
        hit.distance = h.fraction * length;
        hit.point = ray.GetPoint(hit.distance);
        hit.normal = h.normal;
        hit.collider = h.collider;
        out.push_back(hit);
    }
    return out;
}

std::vector<Collider*> PhysicsBackend::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                     bool triggers) {
    PrepareQuery();
    std::vector<Collider*> out;
    if (!(radius >= 0.f))
        return out;
    AabbCollector collector;
    _broadphase->aabbTest(ToBt(center - Vec3(radius)), ToBt(center + Vec3(radius)), collector);
    for (const btCollisionObject* object : collector.found) {
        const PhysicsObject* o = ObjectOf(object);
        if (!o || !o->hasShape)
            continue;
        for (Collider* c : o->parts) {
            if (!Accepts(c, layerMask, triggers))
                continue;
            const Vec3 nearest = c->ClosestPoint(center);
            if (glm::dot(nearest - center, nearest - center) <= radius * radius)
                out.push_back(c);
        }
    }
    // Broadphase order depends on the tree's shape; joining order does not.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->_id < b->_id; });
    return out;
}

} // namespace engine::detail
