#pragma once
// The event of a control (a button's click, a slider's new value): listeners called in the order
// they were added, and a stream of the same values for reactive code. Listeners may add or remove
// listeners, or end the control, while the event is being raised: a listener removed during a
// call is not called again, one added during a call is first called next time. A copy of a
// control does not share its listeners, so copying an event gives an empty one.
//
//   button.OnClick().AddListener([] { ... });
//   auto link = slider.OnValueChanged().AsObservable().Subscribe([](float v) { ... });

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "kit/rx/Observable.h"
#include "kit/rx/Subject.h"
#include "kit/rx/Unit.h"

namespace engine {

template <typename... Args>
class UiEvent {
    static_assert(sizeof...(Args) <= 1, "a UI event carries at most one value");

public:
    /// What the stream of the event carries: the value, or kit::rx::Unit for a bare event.
    using Value = std::conditional_t<
        sizeof...(Args) == 0, kit::rx::Unit,
        std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args..., kit::rx::Unit>>>>;
    using Handler = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }
    ~UiEvent() { RemoveAllListeners(); }

    /// Adds a listener; returns the id RemoveListener takes. Throws for an empty handler.
    ListenerId AddListener(Handler handler) {
        if (!handler) {
            throw std::invalid_argument("A UI event listener is empty; pass a callable.");
        }
        auto entry = std::make_shared<Entry>();
        entry->Id = ++_lastId;
        entry->Fn = std::move(handler);
        _entries.push_back(std::move(entry));
        return _lastId;
    }
    /// Removes a listener; an unknown id is ignored.
    void RemoveListener(ListenerId id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if ((*it)->Id == id) {
                (*it)->Removed = true;
                _entries.erase(it);
                return;
            }
        }
    }
    /// Removes every listener (stream subscribers stay).
    void RemoveAllListeners() {
        for (auto& e : _entries) {
            e->Removed = true;
        }
        _entries.clear();
    }
    std::size_t ListenerCount() const { return _entries.size(); }

    /// Calls every listener, then sends the value to the stream's subscribers.
    void Invoke(Args... args) {
        // Copies, so that a listener that ends the control (and this event) ends nothing here.
        const std::vector<std::shared_ptr<Entry>> listeners = _entries;
        const std::shared_ptr<kit::rx::Subject<Value>> stream = _stream;
        for (const auto& e : listeners) {
            if (!e->Removed) {
                e->Fn(args...);
            }
        }
        if (stream) {
            if constexpr (sizeof...(Args) == 0) {
                stream->OnNext(kit::rx::Unit{});
            } else {
                stream->OnNext(args...);
            }
        }
    }

    /// The event as a stream; it ends (without completing) with the event's control.
    kit::rx::Observable<Value> AsObservable() {
        if (!_stream) {
            _stream = std::make_shared<kit::rx::Subject<Value>>();
        }
        return _stream->AsObservable();
    }

private:
    struct Entry {
        ListenerId Id = 0;
        Handler Fn;
        bool Removed = false;
    };

    std::vector<std::shared_ptr<Entry>> _entries;
    std::shared_ptr<kit::rx::Subject<Value>> _stream;
    ListenerId _lastId = 0;
};

}  // namespace engine
