#pragma once
// The value side of a tween, with its type erased: reads the start value through the getter,
// blends it towards the end value and writes the result through the setter. A channel lives in
// a fixed buffer inside its tween's pooled record, so making and running tweens of small getters
// and setters (a lambda that holds a pointer or two) allocates nothing.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "kit/tween/ValueTraits.h"

namespace kit::tween::detail {

class ITweenChannel {
public:
    virtual ~ITweenChannel() = default;
    /// Reads the value the tween starts from.
    virtual void CaptureStart() = 0;
    /// Writes the value at eased progress p (0 = start, 1 = end; may overshoot either end).
    virtual void Apply(float p, bool snap) = 0;
    virtual bool CanSnap() const = 0;
};

template <class T>
struct LinearBlend {
    static constexpr bool AllowsSnap = Snappable<T>;
    static T Blend(const T& a, const T& b, float t) { return Lerper<T>::Lerp(a, b, t); }
};

template <class T>
struct RotationBlend {
    static constexpr bool AllowsSnap = false;
    static T Blend(const T& a, const T& b, float t) { return Slerper<T>::Slerp(a, b, t); }
};

template <class T, class Getter, class Setter, class Blend>
class TweenChannel final : public ITweenChannel {
public:
    TweenChannel(Getter getter, Setter setter, const T& end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _start(end), _end(end) {}

    void CaptureStart() override { _start = static_cast<T>(std::invoke(_getter)); }

    void Apply(float p, bool snap) override {
        // The ends are written as given rather than blended, so that a finished tween holds its
        // end value exactly whatever rounding the blend carries.
        T value = p == 0.0f ? _start : (p == 1.0f ? _end : Blend::Blend(_start, _end, p));
        if constexpr (Blend::AllowsSnap) {
            if (snap) {
                value = Snapper<T>::Snap(value);
            }
        }
        std::invoke(_setter, std::as_const(value));
    }

    bool CanSnap() const override { return Blend::AllowsSnap; }

private:
    Getter _getter;
    Setter _setter;
    T _start;
    T _end;
};

/// Storage for one channel: in place when it fits, on the heap otherwise.
class ChannelSlot {
public:
    /// Bytes a channel may take in place: a vtable pointer, two quaternions and two small lambdas.
    static constexpr std::size_t InlineSize = 96;

    ChannelSlot() = default;
    ~ChannelSlot() { Reset(); }
    ChannelSlot(const ChannelSlot&) = delete;
    ChannelSlot& operator=(const ChannelSlot&) = delete;

    template <class Channel, class... Args>
    void Emplace(Args&&... args) {
        Reset();
        if constexpr (sizeof(Channel) <= InlineSize &&
                      alignof(Channel) <= alignof(std::max_align_t)) {
            _channel = ::new (static_cast<void*>(_buffer)) Channel(std::forward<Args>(args)...);
            _onHeap = false;
        } else {
            _channel = new Channel(std::forward<Args>(args)...);
            _onHeap = true;
        }
    }

    void Reset() {
        if (_channel == nullptr) {
            return;
        }
        if (_onHeap) {
            delete _channel;
        } else {
            _channel->~ITweenChannel();
        }
        _channel = nullptr;
        _onHeap = false;
    }

    ITweenChannel* Get() const { return _channel; }

private:
    alignas(std::max_align_t) std::byte _buffer[InlineSize] = {};
    ITweenChannel* _channel = nullptr;
    bool _onHeap = false;
};

}  // namespace kit::tween::detail
