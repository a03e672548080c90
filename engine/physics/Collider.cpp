/*
 * Connects a collider component to the physics world and hands trigger entries to subscribers.
 * Enabling adds the collider to the world that is found for it; disabling or destroying takes it
 * out. Setters store the new value first and then call ShapeChanged, which tells the world only
 * while the collider is in one, so settings can also change beforehand.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/detail/PhysicsService.h"

namespace engine {

Collider::~Collider() {
    if (_world.Value != nullptr) {
        _world.Value->Remove(*this);
    }
}

void Collider::SetIsTrigger(bool isTrigger) {
    // An unchanged flag returns early, which spares the world a needless change notice.
    if (_isTrigger == isTrigger) {
        return;
    }
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        throw std::invalid_argument(std::string(Type().Name) +
                                    ": center must be a point with finite coordinates.");
    }
    _center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (_world.Value == nullptr) {
        return nullptr;
    }
    // The owner is resolved afresh on each call, not cached here; no owner means the collider is
    // static.
    detail::BodyRecord* owner = _world.Value->ResolveOwner(*this);
    return owner != nullptr ? owner->Component : nullptr;
}

kit::rx::Disposable Collider::OnTriggerEnter(TriggerHandler handler) {
    if (!handler) {
        throw std::invalid_argument("Collider::OnTriggerEnter needs a handler to call.");
    }
    const std::uint64_t id = ++_lastSubscriberId.Value;
    // The shared pointer lets a snapshot in RaiseTriggerEnter keep a handler alive even if that
    // handler disposes its own link while running.
    _subscribers.Value.push_back({id, std::make_shared<TriggerHandler>(std::move(handler))});
    // The handle may outlive the collider, so it holds a Ref that yields null once the collider is
    // gone, and disposing then does nothing.
    return kit::rx::Disposable([self = Ref<Collider>(this), id] {
        if (Collider* collider = self.Get()) {
            collider->Unsubscribe(id);
        }
    });
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = detail::FindPhysicsWorld(*this)) {
        world->Add(*this);
    }
}

void Collider::OnDisable() {
    if (_world.Value != nullptr) {
        _world.Value->Remove(*this);
    }
}

void Collider::ShapeChanged() {
    if (_world.Value != nullptr) {
        _world.Value->ColliderChanged(*this);
    }
}

void Collider::RequireSize(float value, const char* field) const {
    // NaN compares false with 0, so the finite test is what catches it; zero itself is accepted.
    if (!std::isfinite(value) || value < 0.0f) {
        throw std::invalid_argument(std::string(Type().Name) + ": " + field +
                                    " must be a finite number, 0 or more; got " +
                                    std::to_string(value) + ".");
    }
}

void Collider::RaiseTriggerEnter(Collider& other) {
    // Handlers may subscribe, dispose or destroy this very collider: walk a snapshot and check
    // each link and this collider before every call.
    const std::vector<Subscriber> snapshot = _subscribers.Value;
    const Ref<Collider> self(this);
    for (const Subscriber& s : snapshot) {
        // This test must come before _subscribers is read, since a previous handler may have
        // destroyed the object that holds it.
        if (self.Get() == nullptr) {
            return;
        }
        const auto& live = _subscribers.Value;
        // With handlers 1, 2 and 3, if 1 disposes 2 then 2 is skipped and 3 still runs; one added
        // meanwhile waits for the next entry.
        const bool linked = std::any_of(live.begin(), live.end(),
                                        [&](const Subscriber& l) { return l.Id == s.Id; });
        if (linked) {
            (*s.Handler)(other);
        }
    }
}

void Collider::Unsubscribe(std::uint64_t id) {
    auto& list = _subscribers.Value;
    list.erase(
        std::remove_if(list.begin(), list.end(), [id](const Subscriber& s) { return s.Id == id; }),
        list.end());
}

}  // namespace engine
