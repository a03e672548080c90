#pragma once
// A stream of values that can be subscribed to: a subject's values, a signal on the bus, a timer.
// An Observable is only the recipe for subscribing; each Subscribe makes a new link and hands back
// its Disposable. The few operators the game needs sit here: Where, Select, Take and First.
// Everything runs on the main thread; nothing here locks.

#include "kit/rx/Disposable.h"
#include "kit/rx/Observer.h"

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace kit::rx {

template <class T>
class Observable {
public:
    using SubscribeFunction = std::function<Disposable(Observer<T>)>;

    /// A stream whose Subscribe runs `subscribe` with the observer and returns its handle.
    explicit Observable(SubscribeFunction subscribe) : _subscribe(std::move(subscribe)) {
        if (!_subscribe) {
            throw std::invalid_argument("Observable needs a subscribe function");
        }
    }

    /// Calls `onNext` (taking `const T&` or nothing) for every value until the handle ends.
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Observer<T>>) [[nodiscard]] Disposable
        Subscribe(F&& onNext) const {
        return Subscribe(Observer<T>{detail::MakeOnNext<T>(std::forward<F>(onNext)), {}});
    }

    /// As Subscribe(onNext), and calls `onCompleted` once if the stream ends.
    template <class F, class C>
    [[nodiscard]] Disposable Subscribe(F&& onNext, C&& onCompleted) const {
        return Subscribe(Observer<T>{detail::MakeOnNext<T>(std::forward<F>(onNext)),
                                     detail::MakeOnCompleted(std::forward<C>(onCompleted))});
    }

    [[nodiscard]] Disposable Subscribe(Observer<T> observer) const {
        if (!observer.OnNext) {
            throw std::invalid_argument("An observer needs an OnNext handler");
        }
        return _subscribe(std::move(observer));
    }

    /// Only the values for which `predicate` is true.
    template <class P>
    Observable<T> Where(P predicate) const {
        static_assert(std::is_invocable_r_v<bool, P&, const T&>,
                      "Where needs a predicate taking const T& and returning bool");
        return Observable<T>([source = *this, predicate](Observer<T> observer) {
            auto onNext = [next = std::move(observer.OnNext), predicate](const T& value) {
                if (predicate(value)) {
                    next(value);
                }
            };
            return source.Subscribe(
                Observer<T>{std::move(onNext), std::move(observer.OnCompleted)});
        });
    }

    /// Every value mapped through `selector`.
    template <class F>
    auto Select(F selector) const {
        static_assert(std::is_invocable_v<F&, const T&>, "Select needs a selector taking const T&");
        using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
        static_assert(!std::is_void_v<U>, "Select needs a selector that returns a value");
        return Observable<U>([source = *this, selector](Observer<U> observer) {
            auto onNext = [next = std::move(observer.OnNext), selector](const T& value) {
                next(selector(value));
            };
            return source.Subscribe(
                Observer<T>{std::move(onNext), std::move(observer.OnCompleted)});
        });
    }

    /// The first `count` values, then completion and the end of the upstream link.
    /// Take(0) completes at once without subscribing upstream.
    Observable<T> Take(int count) const;

    /// The first value, then completion (Take(1)).
    Observable<T> First() const { return Take(1); }

private:
    struct TakeState {
        int remaining = 0;
        bool done = false;
        Observer<T> downstream;
        Disposable upstream;
    };

    static void TakeNext(const std::shared_ptr<TakeState>& state, const T& value);

    SubscribeFunction _subscribe;
};

template <class T>
Observable<T> Observable<T>::Take(int count) const {
    if (count < 0) {
        throw std::invalid_argument("Take needs a count of 0 or more");
    }
    return Observable<T>([source = *this, count](Observer<T> observer) {
        if (count == 0) {
            if (observer.OnCompleted) {
                observer.OnCompleted();
            }
            return Disposable{};
        }
        auto state = std::make_shared<TakeState>();
        state->remaining = count;
        state->downstream = std::move(observer);
        // Upstream holds the state weakly: the handle returned below owns it, so dropping that
        // handle ends the whole chain.
        std::weak_ptr<TakeState> weak = state;
        Disposable upstream =
            source.Subscribe(Observer<T>{[weak](const T& value) {
                                             if (std::shared_ptr<TakeState> locked = weak.lock()) {
                                                 TakeNext(locked, value);
                                             }
                                         },
                                         [weak] {
                                             std::shared_ptr<TakeState> locked = weak.lock();
                                             if (locked && !locked->done) {
                                                 locked->done = true;
                                                 if (locked->downstream.OnCompleted) {
                                                     locked->downstream.OnCompleted();
                                                 }
                                             }
                                         }});
        // A source may deliver inside Subscribe (a stream that starts with its current value).
        if (state->done) {
            upstream.Dispose();
        } else {
            state->upstream = std::move(upstream);
        }
        return Disposable([state] {
            state->done = true;
            state->upstream.Dispose();
        });
    });
}

template <class T>
void Observable<T>::TakeNext(const std::shared_ptr<TakeState>& state, const T& value) {
    if (state->done) {
        return;
    }
    const bool last = --state->remaining == 0;
    if (last) {
        state->done = true;
    }
    state->downstream.OnNext(value);
    if (last) {
        if (state->downstream.OnCompleted) {
            state->downstream.OnCompleted();
        }
        state->upstream.Dispose();
    }
}

}  // namespace kit::rx
