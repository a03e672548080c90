#pragma once
// The component types that scene and prefab files may name, by type name. The application owns
// one registry and fills it at start-up (each engine module offers a RegisterXComponents
// function); there is no static self-registration, because static initialisers in static
// libraries are dropped by the linker when nothing else refers to their file.

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Transform.h"

namespace engine {

class ComponentRegistry {
public:
    /// Registers T under its type name. Throws if another type already has that name.
    template <typename T>
    void Register() {
        static_assert(std::is_base_of_v<ComponentT<T>, T>,
                      "registered components derive from ComponentT<Self>");
        static_assert(!std::is_same_v<T, Transform>,
                      "the transform is written as \"transform\" in files, not as a component");
        static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                      "files create components with their default constructor");
        // ComponentType lives behind the virtual Type(); a throwaway instance reaches it.
        T probe;
        Add(probe.Type());
    }

    /// Registers a type description directly. Throws for a duplicate name or a type that
    /// cannot be created.
    void Add(const ComponentType& type);
    /// The type registered under name, or null.
    const ComponentType* Find(std::string_view name) const;
    /// Registered names in alphabetical order, for messages and tools.
    std::vector<std::string> Names() const;
    std::size_t Size() const { return _types.size(); }

private:
    std::map<std::string, const ComponentType*, std::less<>> _types;
};

}  // namespace engine
