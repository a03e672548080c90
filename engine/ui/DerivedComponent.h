#pragma once
// ComponentT for UI components that sit below a shared base of their own (Image below Graphic,
// Button below Selectable), so that game code can derive its own controls from the stock ones
// and still be a component type of its own (its name in files, its fields, its copies):
//
//   class CustomButton : public DerivedComponent<CustomButton, Button> {
//   public:
//       static constexpr std::string_view TypeName = "CustomButton";
//       static void Describe(TypeBuilder<CustomButton>& t) {
//           Button::DescribeButton(t);  // the stock fields first
//           t.Field("pointerEnterSelecting", &CustomButton::_pointerEnterSelecting);
//       }
//   };
//
// A type without its own Describe has no fields in files: the base's Describe takes the base's
// builder, so call the base's DescribeX helper from yours. Register such types with
// `registry.Add(T::StaticType())`, since ComponentRegistry::Register expects ComponentT<T>.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

template <typename Derived, typename Base>
class DerivedComponent : public Base {
public:
    static_assert(std::is_base_of_v<Component, Base>, "the base must be a component");

    const ComponentType& Type() const override { return StaticType(); }
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_abstract_v<Derived> || !std::is_copy_constructible_v<Derived>) {
            throw std::logic_error("The component type " + StaticType().Name +
                                   " cannot be copied; give it a copy constructor.");
        } else {
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        }
    }

    /// The registered description of Derived: its TypeName and the fields its Describe lists.
    static const ComponentType& StaticType() {
        static const ComponentType type = [] {
            ComponentType t;
            if constexpr (requires { Derived::TypeName; }) {
                t.Name = std::string(Derived::TypeName);
            } else {
                t.Name = detail::ShortTypeName(typeid(Derived));
            }
            if constexpr (std::is_default_constructible_v<Derived> &&
                          !std::is_abstract_v<Derived>) {
                t.Create = [] { return std::unique_ptr<Component>(std::make_unique<Derived>()); };
            }
            if constexpr (requires { typename Derived::InjectMethod; }) {
                t.Inject = [](Component& c, kit::di::Container& scope) {
                    scope.Inject(static_cast<Derived&>(c));
                };
            }
            if constexpr (requires(TypeBuilder<Derived> & b) { Derived::Describe(b); }) {
                TypeBuilder<Derived> builder(t);
                Derived::Describe(builder);
            }
            return t;
        }();
        return type;
    }

protected:
    using Base::Base;
};

}  // namespace engine
