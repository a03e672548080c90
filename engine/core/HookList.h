#pragma once
// An ordered list of callbacks that may be added to or removed from while it is being called:
// removals are marked and swept after the pass, additions wait for the next pass. The frame loop
// keeps one per phase.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class HookList {
public:
    using Id = std::uint64_t;

    /// Appends fn; it is first called on the next pass. Returns an id for Remove.
    Id Add(std::function<void(Args...)> fn) {
        const Id id = ++_lastId;
        (_passDepth > 0 ? _pending : _hooks).push_back({id, std::move(fn)});
        return id;
    }

    /// Removes the hook; safe during a pass (it is not called again).
    void Remove(Id id) {
        for (auto* list : {&_hooks, &_pending}) {
            for (Entry& e : *list) {
                if (e.id == id) {
                    e.fn = nullptr;
                    _dirty = true;
                }
            }
        }
        if (_passDepth == 0) {
            Sweep();
        }
    }

    /// Calls every live hook in registration order.
    void Call(Args... args) {
        ++_passDepth;
        const std::size_t count = _hooks.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_hooks[i].fn) {
                _hooks[i].fn(args...);
            }
        }
        if (--_passDepth == 0) {
            Sweep();
        }
    }

    std::size_t Size() const {
        std::size_t n = 0;
        for (const Entry& e : _hooks) {
            n += e.fn ? 1 : 0;
        }
        for (const Entry& e : _pending) {
            n += e.fn ? 1 : 0;
        }
        return n;
    }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> fn;
    };

    void Sweep() {
        if (!_pending.empty()) {
            for (Entry& e : _pending) {
                _hooks.push_back(std::move(e));
            }
            _pending.clear();
        }
        if (_dirty) {
            std::erase_if(_hooks, [](const Entry& e) { return !e.fn; });
            _dirty = false;
        }
    }

    std::vector<Entry> _hooks;
    std::vector<Entry> _pending;
    Id _lastId = 0;
    int _passDepth = 0;
    bool _dirty = false;
};

}  // namespace engine
