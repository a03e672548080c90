#pragma once
// A hand-fed stream: OnNext sends a value to every current subscriber, synchronously and in
// subscription order; OnCompleted ends the stream. Subscribers may subscribe, unsubscribe and fire
// again from inside a handler (see detail/LinkList.h for the exact rule). Destroying a subject
// ends its links without OnCompleted; subscribing to its stream afterwards is an error.
// Main thread only.

#include "kit/rx/Disposable.h"
#include "kit/rx/Observable.h"
#include "kit/rx/Observer.h"
#include "kit/rx/Unit.h"
#include "kit/rx/detail/LinkList.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

namespace kit::rx {

namespace detail {

template <class T>
class SubjectCore final : public ILinkOwner, public std::enable_shared_from_this<SubjectCore<T>> {
public:
    Disposable Add(Observer<T> observer) {
        if (!observer.OnNext) {
            throw std::invalid_argument("An observer needs an OnNext handler");
        }
        if (_completed) {
            if (observer.OnCompleted) {
                observer.OnCompleted();
            }
            return Disposable{};
        }
        const std::uint64_t token = _links.Add(std::move(observer));
        return Disposable(this->weak_from_this(), token);
    }

    void Next(const T& value) {
        if (_completed) {
            return;
        }
        _links.Walk([&value](auto& link) { link.payload.OnNext(value); });
    }

    void Complete() {
        if (_completed) {
            return;
        }
        _completed = true;
        _links.Walk([this](auto& link) {
            _links.End(link);
            if (link.payload.OnCompleted) {
                link.payload.OnCompleted();
            }
        });
    }

    void Unlink(std::uint64_t token) noexcept override { _links.Unlink(token); }

    std::size_t ObserverCount() const noexcept { return _links.LinkedCount(); }
    bool IsCompleted() const noexcept { return _completed; }

private:
    LinkList<Observer<T>> _links;
    bool _completed = false;
};

}  // namespace detail

template <class T>
class Subject {
public:
    Subject() : _core(std::make_shared<detail::SubjectCore<T>>()) {}

    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    Subject(Subject&&) = delete;
    Subject& operator=(Subject&&) = delete;

    /// Sends `value` to every current subscriber; ignored once completed.
    void OnNext(const T& value) {
        // A handler may destroy the object that owns this subject; the core outlives the call.
        std::shared_ptr<detail::SubjectCore<T>> core = _core;
        core->Next(value);
    }

    void OnNext() requires std::same_as<T, Unit> { OnNext(Unit{}); }

    /// Ends the stream: every subscriber gets OnCompleted once, later subscribers get it at once.
    void OnCompleted() {
        std::shared_ptr<detail::SubjectCore<T>> core = _core;
        core->Complete();
    }

    /// Calls `onNext` (taking `const T&` or nothing) for every value until the handle ends.
    template <class F>
    [[nodiscard]] Disposable Subscribe(F&& onNext) {
        return _core->Add(Observer<T>{detail::MakeOnNext<T>(std::forward<F>(onNext)), {}});
    }

    /// As Subscribe(onNext), and calls `onCompleted` once when the stream ends.
    template <class F, class C>
    [[nodiscard]] Disposable Subscribe(F&& onNext, C&& onCompleted) {
        return _core->Add(Observer<T>{detail::MakeOnNext<T>(std::forward<F>(onNext)),
                                      detail::MakeOnCompleted(std::forward<C>(onCompleted))});
    }

    /// The subject as a stream, for operators and for handing out without the right to fire.
    Observable<T> AsObservable() const {
        return Observable<T>(
            [weak = std::weak_ptr<detail::SubjectCore<T>>(_core)](Observer<T> observer) {
                std::shared_ptr<detail::SubjectCore<T>> core = weak.lock();
                if (!core) {
                    throw std::logic_error(
                        "Subscribed to the stream of a Subject that no longer exists; keep the "
                        "Subject (or the signal bus) alive for as long as its streams are used");
                }
                return core->Add(std::move(observer));
            });
    }

    bool HasObservers() const noexcept { return _core->ObserverCount() > 0; }
    std::size_t ObserverCount() const noexcept { return _core->ObserverCount(); }
    bool IsCompleted() const noexcept { return _core->IsCompleted(); }

private:
    std::shared_ptr<detail::SubjectCore<T>> _core;
};

}  // namespace kit::rx
