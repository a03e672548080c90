#pragma once
// The base of every view of the level: a scene component that an entity is linked to. Views
// derive through LinkableViewT, which supplies the component type (file name, fields, injection)
// and copies for templates:
//
//   class RopeView : public LinkableViewT<RopeView, RopeViewBase> {
//   public:
//       static constexpr std::string_view TypeName = "RopeView";
//       static void Describe(engine::TypeBuilder<RopeView>& t) { ... }
//   };
//   registry.Add(RopeView::StaticType());
//
// (ComponentT cannot serve: it derives straight from engine::Component, and a view needs this
// base in between.)

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "game/world/ILinkable.h"
#include "kit/ecs/Entity.h"

namespace game {

class LinkableView : public engine::Component, public ILinkable {
public:
    std::int32_t Hash() const final;
    engine::Transform& Transform() const final;
    std::int32_t ObjectInstanceId() const final;
    /// Stores the entity in Entity; views that override it do this first.
    void Link(kit::ecs::Entity entity) override;
    /// Destroys the view's scene object with its children (at the end of the frame).
    void DestroyObject() override;

protected:
    /// The linked entity; the null handle until Link.
    kit::ecs::Entity Entity;
};

template <typename Derived, typename Base = LinkableView>
class LinkableViewT : public Base {
public:
    static_assert(std::is_base_of_v<LinkableView, Base>, "a view's base is a LinkableView");

    const engine::ComponentType& Type() const override { return StaticType(); }
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    /// The description of Derived for the component registry: its TypeName (or class name), the
    /// fields its Describe lists and, when it declares `InjectMethod`, its injection.
    static const engine::ComponentType& StaticType() {
        static const engine::ComponentType type = [] {
            engine::ComponentType t;
            if constexpr (requires { Derived::TypeName; }) {
                t.Name = std::string(Derived::TypeName);
            } else {
                t.Name = engine::detail::ShortTypeName(typeid(Derived));
            }
            t.Create = [] {
                return std::unique_ptr<engine::Component>(std::make_unique<Derived>());
            };
            if constexpr (requires { typename Derived::InjectMethod; }) {
                t.Inject = [](engine::Component& c, kit::di::Container& scope) {
                    scope.Inject(static_cast<Derived&>(c));
                };
            }
            if constexpr (requires(engine::TypeBuilder<Derived> & b) { Derived::Describe(b); }) {
                engine::TypeBuilder<Derived> builder(t);
                Derived::Describe(builder);
            }
            return t;
        }();
        return type;
    }
};

}  // namespace game
