#pragma once
// A handle naming one entity of one world: its index, the generation of that index (bumped each
// time the index is freed, so an old handle reads as not alive) and the owning world. Handles
// are plain values, copied freely; the default one is the null handle. The operations on a handle
// are short forms of the world's and are defined in kit/ecs/World.h: include it to call them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "kit/ecs/ComponentType.h"

namespace kit::ecs {

class World;

class Entity {
public:
    constexpr Entity() = default;
    constexpr Entity(std::uint32_t index, std::uint32_t generation, World* world)
        : _index(index), _generation(generation), _world(world) {}

    /// The handle that names no entity.
    static constexpr Entity Null() { return Entity(); }

    std::uint32_t GetIndex() const { return _index; }
    std::uint32_t GetGeneration() const { return _generation; }
    /// The owning world; nullptr for the null handle.
    World* GetWorld() const { return _world; }
    bool IsNull() const { return _world == nullptr; }

    // Short forms of the world's operations on this entity (see World for the rules).
    bool IsAlive() const;
    template <ComponentType T>
    T& Get() const;
    template <ComponentType T>
    T* TryGet() const;
    template <ComponentType T>
    bool Has() const;
    template <ComponentType T>
    void Remove() const;
    void Destroy() const;

    /// Text form for logs and error messages: "Entity(index:generation)" or "Entity(null)".
    std::string ToString() const;

    friend bool operator==(const Entity&, const Entity&) = default;

private:
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
    World* _world = nullptr;
};

std::ostream& operator<<(std::ostream& out, const Entity& entity);

}  // namespace kit::ecs

template <>
struct std::hash<kit::ecs::Entity> {
    std::size_t operator()(const kit::ecs::Entity& entity) const noexcept {
        const std::uint64_t key =
            (std::uint64_t{entity.GetGeneration()} << 32U) | entity.GetIndex();
        return std::hash<std::uint64_t>{}(key) ^ std::hash<const void*>{}(entity.GetWorld());
    }
};
