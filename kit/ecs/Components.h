#pragma once
// Generic components of the reactive layer: the add-event and remove-event raised beside a
// component, a gate for a component, and a callback that listens for a value. The events are
// markers: filters select them, no values are stored.

#include <functional>

namespace kit::ecs {

/// Marker base of every add-event.
struct IEventAddComponent {};
/// Marker base of every remove-event.
struct IEventRemoveComponent {};
/// Marker base of listener components.
struct IListener {};

/// The add-event of T: T has just been added to (or set on) the entity.
template <typename T>
struct EventAddComponent : IEventAddComponent {};

/// The remove-event of T: T has just been removed from the entity.
template <typename T>
struct EventRemoveComponent : IEventRemoveComponent {};

/// A gate for the component T: whatever advances T does so only while Value is true.
template <typename T>
struct ConditionComponent {
    bool Value = false;
};

/// A callback called with a new value of T; empty until someone sets it.
template <typename T>
struct ListenerComponent : IListener {
    std::function<void(const T&)> Action;
};

}  // namespace kit::ecs
