#pragma once
// Subscriptions that end with a scene object: AddTo(subscription, object) keeps the subscription
// until the object is destroyed.

#include "engine/scene/GameObject.h"
#include "kit/rx/CompositeDisposable.h"

namespace engine {

/// Holds the subscriptions tied to its object and ends them in OnDestroy.
class ObjectDisposables : public ComponentT<ObjectDisposables> {
public:
    ObjectDisposables() = default;
    /// A copy of an object does not share its subscriptions.
    ObjectDisposables(const ObjectDisposables& other) : ComponentT(other) {}

    void Add(kit::rx::Disposable subscription) { _group.Add(std::move(subscription)); }
    std::size_t Count() const { return _group.Count(); }

protected:
    void OnDestroy() override { _group.Dispose(); }

private:
    kit::rx::CompositeDisposable _group;
};

/// Ends subscription when owner is destroyed (at once when owner is already being destroyed).
inline void AddTo(kit::rx::Disposable subscription, GameObject& owner) {
    if (owner.IsDestroyRequested()) {
        subscription.Dispose();
        return;
    }
    ObjectDisposables* holder = owner.GetComponent<ObjectDisposables>();
    if (holder == nullptr) {
        holder = &owner.AddComponent<ObjectDisposables>();
    }
    holder->Add(std::move(subscription));
}

}  // namespace engine
