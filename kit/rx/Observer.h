#pragma once
// What a stream calls: OnNext for every value and, for streams that end (Take, one-shot timers,
// a completed subject), OnCompleted once at the end. Handlers may take the value or nothing.

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace kit::rx {

template <class T>
struct Observer {
    std::function<void(const T&)> OnNext;
    std::function<void()> OnCompleted;  // may be empty
};

namespace detail {

/// Wraps a handler taking `const T&` or nothing; throws for an empty handler.
template <class T, class F>
std::function<void(const T&)> MakeOnNext(F&& onNext) {
    std::function<void(const T&)> result;
    if constexpr (std::is_invocable_v<std::decay_t<F>&, const T&>) {
        result = std::forward<F>(onNext);
    } else {
        static_assert(std::is_invocable_v<std::decay_t<F>&>,
                      "a stream handler takes the value (const T&) or nothing");
        std::function<void()> call(std::forward<F>(onNext));
        if (call) {
            result = [call = std::move(call)](const T&) { call(); };
        }
    }
    if (!result) {
        throw std::invalid_argument("A stream handler is empty; pass a callable to Subscribe");
    }
    return result;
}

/// Wraps a completion handler; throws for an empty one.
template <class C>
std::function<void()> MakeOnCompleted(C&& onCompleted) {
    std::function<void()> result(std::forward<C>(onCompleted));
    if (!result) {
        throw std::invalid_argument(
            "A completion handler is empty; pass a callable or use Subscribe(onNext)");
    }
    return result;
}

}  // namespace detail
}  // namespace kit::rx
