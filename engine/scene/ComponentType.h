#pragma once
// What the engine knows of a component type: its file name and its settings (fields). A type lists
// its fields once, in a static Describe function; from that list come the scene-file reader and
// the re-pointing of references in template copies:
//
//   class RopeView : public ComponentT<RopeView> {
//   public:
//       static constexpr std::string_view TypeName = "RopeView";
//       static void Describe(TypeBuilder<RopeView>& t) {
//           t.Field("_collapseDuration", &RopeView::_collapseDuration);
//           t.Field("_lineRenderer1", &RopeView::_lineRenderer1);  // a Ref<LineRenderer>
//       }
//   };

#include <cxxabi.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "kit/di/Container.h"

namespace engine {

class GameObject;

/// Re-points references: Map returns the object a reference to original should now name.
class ReferenceVisitor {
public:
    virtual ~ReferenceVisitor() = default;
    virtual Object* Map(Object* original) = 0;

    template <typename T>
    void operator()(Ref<T>& ref) {
        if (T* current = ref.Get()) {
            Object* mapped = Map(current);
            if (mapped != current) {
                ref = dynamic_cast<T*>(mapped);
            }
        }
    }
};

/// What a field reader needs from the file being read: deferred references and errors.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    /// Resolves a reference value (an object path, or null) once the whole file is built, then
    /// calls assign with the object (null for a null value). Unresolvable paths fail the read.
    virtual void ResolveReference(const nlohmann::json& value,
                                  std::function<void(GameObject*)> assign) = 0;
    /// Fails the read with the file, the object path and the current field in the message.
    [[noreturn]] virtual void Fail(const std::string& message) = 0;
};

/// Reading and reference-visiting for one field type. Specialise for new field types.
template <typename T, typename Enable = void>
struct FieldTraits;

struct FieldInfo {
    std::string Name;
    std::function<void(Component&, const nlohmann::json&, FieldReadContext&)> Read;
    /// Null for fields that hold no references.
    std::function<void(Component&, ReferenceVisitor&)> Visit;
};

struct ComponentType {
    std::string Name;
    /// Makes a default component; null for types that cannot be added from files (Transform).
    std::function<std::unique_ptr<Component>()> Create;
    std::vector<FieldInfo> Fields;
    /// For types that declare an `InjectMethod` dependency list: hands the component its
    /// dependencies from a scope (objects made from templates and scene files get theirs here).
    std::function<void(Component&, kit::di::Container&)> Inject;

    const FieldInfo* FindField(std::string_view name) const {
        for (const FieldInfo& f : Fields) {
            if (f.Name == name) {
                return &f;
            }
        }
        return nullptr;
    }
};

template <typename Derived>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : _type(type) {}

    template <typename Owner, typename T>
    TypeBuilder& Field(std::string name, T Owner::*member) {
        static_assert(std::is_base_of_v<Owner, Derived>);
        FieldInfo info;
        info.Name = std::move(name);
        info.Read = [member](Component& c, const nlohmann::json& v, FieldReadContext& ctx) {
            FieldTraits<T>::Read(static_cast<Derived&>(c).*member, v, ctx);
        };
        if constexpr (FieldTraits<T>::HoldsReferences) {
            info.Visit = [member](Component& c, ReferenceVisitor& visitor) {
                FieldTraits<T>::Visit(static_cast<Derived&>(c).*member, visitor);
            };
        }
        _type.Fields.push_back(std::move(info));
        return *this;
    }

private:
    ComponentType& _type;
};

namespace detail {

inline std::string ShortTypeName(const std::type_info& info) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : info.name();
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace detail

template <typename Derived>
const ComponentType& ComponentT<Derived>::Type() const {
    static const ComponentType type = [] {
        ComponentType t;
        if constexpr (requires { Derived::TypeName; }) {
            t.Name = std::string(Derived::TypeName);
        } else {
            t.Name = detail::ShortTypeName(typeid(Derived));
        }
        if constexpr (std::is_default_constructible_v<Derived> && !std::is_abstract_v<Derived>) {
            t.Create = [] { return std::unique_ptr<Component>(std::make_unique<Derived>()); };
        }
        if constexpr (requires { typename Derived::InjectMethod; }) {
            t.Inject = [](Component& c, kit::di::Container& scope) {
                scope.Inject(static_cast<Derived&>(c));
            };
        }
        if constexpr (requires(TypeBuilder<Derived>& b) { Derived::Describe(b); }) {
            TypeBuilder<Derived> builder(t);
            Derived::Describe(builder);
        }
        return t;
    }();
    return type;
}

// ---- Field traits of the basic field types --------------------------------------------------

namespace detail {

inline std::vector<float> ReadFloats(const nlohmann::json& v, std::size_t count, FieldReadContext& ctx) {
    if (!v.is_array() || v.size() != count) {
        ctx.Fail("expected an array of " + std::to_string(count) + " numbers, got " + v.dump());
    }
    std::vector<float> out;
    for (const auto& e : v) {
        if (!e.is_number()) {
            ctx.Fail("expected a number, got " + e.dump());
        }
        out.push_back(e.get<float>());
    }
    return out;
}

}  // namespace detail

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool HoldsReferences = false;
    static void Read(T& field, const nlohmann::json& v, FieldReadContext& ctx) {
        if (!v.is_number()) {
            ctx.Fail("expected a number, got " + v.dump());
        }
        if constexpr (std::is_integral_v<T>) {
            if (!v.is_number_integer()) {
                ctx.Fail("expected a whole number, got " + v.dump());
            }
        }
        field = v.get<T>();
    }
    static void Visit(T&, ReferenceVisitor&) {}
};

template <>
struct FieldTraits<bool> {
    static constexpr bool HoldsReferences = false;
    static void Read(bool& field, const nlohmann::json& v, FieldReadContext& ctx) {
        if (!v.is_boolean()) {
            ctx.Fail("expected true or false, got " + v.dump());
        }
        field = v.get<bool>();
    }
    static void Visit(bool&, ReferenceVisitor&) {}
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool HoldsReferences = false;
    static void Read(std::string& field, const nlohmann::json& v, FieldReadContext& ctx) {
        if (!v.is_string()) {
            ctx.Fail("expected a text, got " + v.dump());
        }
        field = v.get<std::string>();
    }
    static void Visit(std::string&, ReferenceVisitor&) {}
};

template <>
struct FieldTraits<Vector2> {
    static constexpr bool HoldsReferences = false;
    static void Read(Vector2& field, const nlohmann::json& v, FieldReadContext& ctx) {
        const auto f = detail::ReadFloats(v, 2, ctx);
        field = {f[0], f[1]};
    }
    static void Visit(Vector2&, ReferenceVisitor&) {}
};

template <>
struct FieldTraits<Vector3> {
    static constexpr bool HoldsReferences = false;
    static void Read(Vector3& field, const nlohmann::json& v, FieldReadContext& ctx) {
        const auto f = detail::ReadFloats(v, 3, ctx);
        field = {f[0], f[1], f[2]};
    }
    static void Visit(Vector3&, ReferenceVisitor&) {}
};

/// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldTraits<Quaternion> {
    static constexpr bool HoldsReferences = false;
    static void Read(Quaternion& field, const nlohmann::json& v, FieldReadContext& ctx) {
        const auto f = detail::ReadFloats(v, 3, ctx);
        field = Quaternion::Euler(f[0], f[1], f[2]);
    }
    static void Visit(Quaternion&, ReferenceVisitor&) {}
};

/// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static constexpr bool HoldsReferences = false;
    static void Read(Color& field, const nlohmann::json& v, FieldReadContext& ctx);
    static void Visit(Color&, ReferenceVisitor&) {}
};

/// Enums are written by their number.
template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr bool HoldsReferences = false;
    static void Read(T& field, const nlohmann::json& v, FieldReadContext& ctx) {
        if (!v.is_number_integer()) {
            ctx.Fail("expected a whole number for an enumeration, got " + v.dump());
        }
        field = static_cast<T>(v.get<std::underlying_type_t<T>>());
    }
    static void Visit(T&, ReferenceVisitor&) {}
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static constexpr bool HoldsReferences = FieldTraits<T>::HoldsReferences;
    static void Read(std::vector<T>& field, const nlohmann::json& v, FieldReadContext& ctx) {
        if (!v.is_array()) {
            ctx.Fail("expected an array, got " + v.dump());
        }
        field.clear();
        field.resize(v.size());
        // Deferred references keep pointers to the elements: size the vector once, up front.
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldTraits<T>::Read(field[i], v[i], ctx);
        }
    }
    static void Visit(std::vector<T>& field, ReferenceVisitor& visitor) {
        for (T& e : field) {
            FieldTraits<T>::Visit(e, visitor);
        }
    }
};

/// A reference to an object of the same file (by path), or to one of its components.
template <typename T>
struct FieldTraits<Ref<T>> {
    static constexpr bool HoldsReferences = true;
    static void Read(Ref<T>& field, const nlohmann::json& v, FieldReadContext& ctx);
    static void Visit(Ref<T>& field, ReferenceVisitor& visitor) { visitor(field); }
};

/// Records of plain fields (a point with a key, say) describe themselves the same way:
///   static void Describe(RecordBuilder<KeyedPoint>& r) { r.Field("Key", &KeyedPoint::Key); }
template <typename Record>
class RecordBuilder {
public:
    RecordBuilder(Record& record, const nlohmann::json& value, FieldReadContext& ctx,
                  ReferenceVisitor* visitor)
        : _record(record), _value(value), _ctx(ctx), _visitor(visitor) {}

    template <typename T>
    RecordBuilder& Field(const char* name, T Record::*member) {
        _names.emplace_back(name);
        if (_visitor != nullptr) {
            FieldTraits<T>::Visit(_record.*member, *_visitor);
        } else if (_value.contains(name)) {
            FieldTraits<T>::Read(_record.*member, _value[name], _ctx);
        }
        return *this;
    }

    /// Fails on a member the record does not describe (a typo would otherwise go unnoticed).
    void RejectUnknownMembers() const {
        for (const auto& [key, unused] : _value.items()) {
            if (std::find(_names.begin(), _names.end(), key) == _names.end()) {
                _ctx.Fail("unknown member \"" + key + "\" in a record");
            }
        }
    }

private:
    Record& _record;
    const nlohmann::json& _value;
    FieldReadContext& _ctx;
    ReferenceVisitor* _visitor;
    std::vector<std::string> _names;
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_class_v<T> && requires(RecordBuilder<T>& b) { T::Describe(b); }>> {
    static constexpr bool HoldsReferences = true;  // conservatively: records may hold references
    static void Read(T& field, const nlohmann::json& v, FieldReadContext& ctx) {
        if (!v.is_object()) {
            ctx.Fail("expected an object, got " + v.dump());
        }
        RecordBuilder<T> builder(field, v, ctx, nullptr);
        T::Describe(builder);
        builder.RejectUnknownMembers();
    }
    static void Visit(T& field, ReferenceVisitor& visitor) {
        struct NoFile : FieldReadContext {
            void ResolveReference(const nlohmann::json&, std::function<void(GameObject*)>) override {}
            [[noreturn]] void Fail(const std::string& m) override { throw std::logic_error(m); }
        } none;
        static const nlohmann::json empty = nlohmann::json::object();
        RecordBuilder<T> builder(field, empty, none, &visitor);
        T::Describe(builder);
    }
};


template <typename T>
void FieldTraits<Ref<T>>::Read(Ref<T>& field, const nlohmann::json& v, FieldReadContext& ctx) {
    if (v.is_null()) {
        field = nullptr;
        return;
    }
    if (!v.is_string()) {
        ctx.Fail("expected an object path or null, got " + v.dump());
    }
    Ref<T>* target = &field;
    FieldReadContext* context = &ctx;
    const std::string path = v.get<std::string>();
    ctx.ResolveReference(v, [target, context, path](auto* object) {
        // object is a GameObject*; generic so that it is complete where this is instantiated.
        if (object == nullptr) {
            *target = nullptr;
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            *target = object;
        } else if constexpr (std::is_same_v<T, Transform>) {
            *target = &object->GetTransform();
        } else {
            T* component = object->template GetComponent<T>();
            if (component == nullptr) {
                context->Fail("the object \"" + path + "\" has no " +
                              detail::ShortTypeName(typeid(T)) + " component");
            }
            *target = component;
        }
    });
}

}  // namespace engine
