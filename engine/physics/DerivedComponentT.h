#pragma once
// ComponentT for components that sit below a shared base of their own (BoxCollider below
// Collider, HingeJoint below Joint). ComponentT always derives straight from Component, and a
// second Component base would split the object in two, so this template supplies Type() and
// Clone() the same way above any Base. Such types are registered with
// `registry.Add(T::StaticType())`, since ComponentRegistry::Register expects ComponentT<T>.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

template <typename Derived, typename Base>
class DerivedComponentT : public Base {
public:
    static_assert(std::is_base_of_v<Component, Base>, "the base must be a component");

    const ComponentType& Type() const override { return StaticType(); }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    /// The registered description of Derived: its TypeName and the fields its Describe lists.
    static const ComponentType& StaticType() {
        static const ComponentType type = [] {
            ComponentType t;
            t.Name = std::string(Derived::TypeName);
            t.Create = [] { return std::unique_ptr<Component>(std::make_unique<Derived>()); };
            TypeBuilder<Derived> builder(t);
            Derived::Describe(builder);
            return t;
        }();
        return type;
    }
};

}  // namespace engine
