#pragma once
// How a tween blends values of a type. Lerper<T> blends linearly, Slerper<T> turns rotations along
// the shortest arc, Snapper<T> rounds to whole numbers. Built in: float and double, structs with
// float members x, y (and optionally z, w), colours with float members r, g, b, a, and quaternions
// (float x, y, z, w) for rotations. Any other type plugs in with a free function
// `T Lerp(const T&, const T&, float)` beside it (found by argument-dependent lookup) or with a
// specialisation of Lerper<T>; a rotation type may specialise Slerper<T> to use its own slerp.
// Blends must not clamp t: overshooting eases (OutBack, OutElastic) pass values outside [0, 1].
// A specialisation must be visible wherever the type is tweened (declare it in the header that
// declares the type's tween helpers), or different files would blend the type differently.

#include <cmath>
#include <concepts>
#include <type_traits>

namespace kit::tween {

template <class T>
concept VectorLike = requires {
    requires std::same_as<decltype(T::x), float>;
    requires std::same_as<decltype(T::y), float>;
};

template <class T>
concept HasFloatZ = requires {
    requires std::same_as<decltype(T::z), float>;
};

template <class T>
concept HasFloatW = requires {
    requires std::same_as<decltype(T::w), float>;
};

template <class T>
concept ColorLike = requires {
    requires std::same_as<decltype(T::r), float>;
    requires std::same_as<decltype(T::g), float>;
    requires std::same_as<decltype(T::b), float>;
    requires std::same_as<decltype(T::a), float>;
};

/// A rotation stored as a unit quaternion in float members x, y, z, w.
template <class T>
concept QuaternionLike = VectorLike<T> && HasFloatZ<T> && HasFloatW<T>;

namespace detail::adl {
// Hides every Lerp of enclosing namespaces so that only the value type's own namespace is searched.
void Lerp() = delete;

template <class T>
concept HasLerp = requires(const T& a, const T& b, float t) {
    { Lerp(a, b, t) } -> std::convertible_to<T>;
};

template <class T>
T Call(const T& a, const T& b, float t) {
    return Lerp(a, b, t);
}
}  // namespace detail::adl

namespace detail {
inline float LerpFloat(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace detail

/// Linear blend of two values: Lerp(a, b, 0) is a, Lerp(a, b, 1) is b, t is not clamped.
/// Undefined for types without a blend; specialise it for a type of your own.
template <class T>
struct Lerper;

template <std::floating_point T>
struct Lerper<T> {
    static T Lerp(T a, T b, float t) { return a + (b - a) * static_cast<T>(t); }
};

template <class T>
requires(!std::floating_point<T> && detail::adl::HasLerp<T>) struct Lerper<T> {
    static T Lerp(const T& a, const T& b, float t) { return detail::adl::Call(a, b, t); }
};

template <class T>
requires(!std::floating_point<T> && !detail::adl::HasLerp<T> && ColorLike<T>) struct Lerper<T> {
    static T Lerp(const T& a, const T& b, float t) {
        T out = a;
        out.r = detail::LerpFloat(a.r, b.r, t);
        out.g = detail::LerpFloat(a.g, b.g, t);
        out.b = detail::LerpFloat(a.b, b.b, t);
        out.a = detail::LerpFloat(a.a, b.a, t);
        return out;
    }
};

template <class T>
requires(!std::floating_point<T> && !detail::adl::HasLerp<T> && !ColorLike<T> &&
         VectorLike<T>) struct Lerper<T> {
    static T Lerp(const T& a, const T& b, float t) {
        T out = a;
        out.x = detail::LerpFloat(a.x, b.x, t);
        out.y = detail::LerpFloat(a.y, b.y, t);
        if constexpr (HasFloatZ<T>) {
            out.z = detail::LerpFloat(a.z, b.z, t);
        }
        if constexpr (HasFloatW<T>) {
            out.w = detail::LerpFloat(a.w, b.w, t);
        }
        return out;
    }
};

/// Rotation blend along the shortest arc: q and −q are the same rotation, so the blend never
/// turns the long way round. Built in for QuaternionLike types; specialise it to use your own.
template <class T>
struct Slerper;

template <QuaternionLike T>
struct Slerper<T> {
    static T Slerp(const T& a, const T& b, float t) {
        float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        float sign = 1.0f;
        if (cosine < 0.0f) {
            cosine = -cosine;
            sign = -1.0f;
        }
        float weightA = 1.0f - t;
        float weightB = t;
        // Nearly equal rotations: sin(theta) is almost 0, so the spherical weights lose all
        // precision; a normalised linear blend is indistinguishable there.
        if (cosine < 0.9995f) {
            const float theta = std::acos(cosine);
            const float sinTheta = std::sin(theta);
            weightA = std::sin((1.0f - t) * theta) / sinTheta;
            weightB = std::sin(t * theta) / sinTheta;
        }
        weightB *= sign;
        T out = a;
        out.x = weightA * a.x + weightB * b.x;
        out.y = weightA * a.y + weightB * b.y;
        out.z = weightA * a.z + weightB * b.z;
        out.w = weightA * a.w + weightB * b.w;
        const float length =
            std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z + out.w * out.w);
        if (length > 0.0f) {
            out.x /= length;
            out.y /= length;
            out.z /= length;
            out.w /= length;
        }
        return out;
    }
};

/// Rounds a value to whole numbers, for tweens with snapping on. Built in for floating-point
/// scalars and vector-like structs; colours and rotations have no meaningful rounding.
template <class T>
struct Snapper;

template <std::floating_point T>
struct Snapper<T> {
    static T Snap(T v) { return std::round(v); }
};

template <class T>
requires(VectorLike<T> && !ColorLike<T>) struct Snapper<T> {
    static T Snap(const T& v) {
        T out = v;
        out.x = std::round(v.x);
        out.y = std::round(v.y);
        if constexpr (HasFloatZ<T>) {
            out.z = std::round(v.z);
        }
        if constexpr (HasFloatW<T>) {
            out.w = std::round(v.w);
        }
        return out;
    }
};

/// A type a tween can animate with To: copyable and with a Lerper.
template <class T>
concept Lerpable = std::copyable<T> && requires(const T& a, float t) {
    { Lerper<T>::Lerp(a, a, t) } -> std::convertible_to<T>;
};

/// A type a tween can turn with ToRotation: copyable and with a Slerper.
template <class T>
concept Slerpable = std::copyable<T> && requires(const T& a, float t) {
    { Slerper<T>::Slerp(a, a, t) } -> std::convertible_to<T>;
};

template <class T>
concept Snappable = requires(const T& a) {
    { Snapper<T>::Snap(a) } -> std::convertible_to<T>;
};

}  // namespace kit::tween
