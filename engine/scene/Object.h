#pragma once
// The base of every scene object and component: an instance identifier and a liveness token that
// weak handles (Ref<T>) watch, so a destroyed object reads as missing through every reference.

#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object();
    /// A copy is a new object: new identifier, new liveness token.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    /// Unique for the life of the process; copies get new identifiers.
    std::int64_t GetInstanceID() const { return _instanceId; }
    /// True once destruction was asked for (the object lives until the end of the frame).
    bool IsDestroyRequested() const { return _destroyRequested; }

protected:
    void MarkDestroyRequested() { _destroyRequested = true; }

private:
    template <typename T>
    friend class Ref;
    friend class SceneObjects;

    std::int64_t _instanceId;
    std::shared_ptr<Object*> _alive;
    bool _destroyRequested = false;
};

/// A weak handle: reads as null once its object is destroyed. Copied freely.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _alive(object != nullptr ? object->_alive : nullptr) {}
    template <typename U>
    Ref(const Ref<U>& other) : _alive(other.Get() != nullptr ? other._alive : nullptr) {
        static_assert(std::is_base_of_v<T, U>, "Ref<T> converts only from a Ref of a subtype");
    }

    T* Get() const { return _alive && *_alive != nullptr ? static_cast<T*>(*_alive) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { _alive.reset(); }

private:
    template <typename U>
    friend class Ref;
    std::shared_ptr<Object*> _alive;
};

}  // namespace engine
