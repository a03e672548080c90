#pragma once
// Sending an event to an object: to every enabled component on it that takes the event, or to
// the nearest object (itself or above it) that has one. The components are gathered before any
// is called, so a handler that adds or removes components does not disturb the sending.
//
//   ExecuteEvents::Execute(target, data, &IPointerClickHandler::OnPointerClick);

#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class ExecuteEvents {
public:
    /// Calls fn on every enabled component of object implementing I; true if there was one.
    template <typename I, typename Data, typename Arg>
    static bool Execute(GameObject* object, Data& data, void (I::*fn)(Arg&)) {
        if (object == nullptr) {
            return false;
        }
        const std::vector<Entry<I>> handlers = Handlers<I>(*object);
        for (const Entry<I>& entry : handlers) {
            if (entry.Owner) {  // an earlier handler may have removed this one
                (entry.Handler->*fn)(data);
            }
        }
        return !handlers.empty();
    }

    /// Execute on object or, failing that, the nearest object above it that takes the event;
    /// returns the object that took it, or null.
    template <typename I, typename Data, typename Arg>
    static GameObject* ExecuteHierarchy(GameObject* object, Data& data, void (I::*fn)(Arg&)) {
        for (GameObject* o = object; o != nullptr; o = o->Parent()) {
            if (Execute(o, data, fn)) {
                return o;
            }
        }
        return nullptr;
    }

    /// Whether object has an enabled component implementing I.
    template <typename I>
    static bool CanHandle(const GameObject* object) {
        if (object == nullptr || !object->ActiveInHierarchy()) {
            return false;
        }
        for (const auto& c : object->Components()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get()) != nullptr) {
                return true;
            }
        }
        return false;
    }

    /// object or the nearest object above it that takes events of I, or null.
    template <typename I>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o != nullptr; o = o->Parent()) {
            if (CanHandle<I>(o)) {
                return o;
            }
        }
        return nullptr;
    }

private:
    template <typename I>
    struct Entry {
        Ref<Component> Owner;
        I* Handler = nullptr;
    };

    template <typename I>
    static std::vector<Entry<I>> Handlers(const GameObject& object) {
        std::vector<Entry<I>> out;
        if (!object.ActiveInHierarchy()) {
            return out;
        }
        for (const auto& c : object.Components()) {
            if (c->IsActiveAndEnabled()) {
                if (I* handler = dynamic_cast<I*>(c.get())) {
                    out.push_back({c.get(), handler});
                }
            }
        }
        return out;
    }
};

}  // namespace engine
