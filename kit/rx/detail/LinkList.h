#pragma once
// The listeners of one source (a subject, the timer scheduler), in the order they subscribed.
//
// Delivery walks the list while listeners may subscribe, unsubscribe (themselves or others) and
// start nested walks. Ending a link during a walk only marks it; the marked links are removed when
// the outermost walk finishes (a guard counter, like Godot's `data.blocked`). Forbidding edits
// during delivery was the rejected alternative: window hooks legitimately do all of these.
// A walk visits the links that exist when it starts and are still linked when their turn comes.
// Links live in a deque because adding at the back keeps references to the others valid, so the
// handler that is running is never moved while it runs.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace kit::rx::detail {

template <class Payload>
class LinkList {
public:
    struct Link {
        std::uint64_t token = 0;
        Payload payload;
        bool linked = true;
    };

    /// Appends a link and returns its token (tokens grow, so the deque stays sorted by token).
    std::uint64_t Add(Payload payload) {
        const std::uint64_t token = _nextToken++;
        _links.push_back(Link{token, std::move(payload), true});
        ++_linkedCount;
        return token;
    }

    /// Ends link `token`; during a walk the removal waits for the walk to finish.
    void Unlink(std::uint64_t token) noexcept {
        auto it = std::lower_bound(
            _links.begin(), _links.end(), token,
            [](const Link& link, std::uint64_t value) { return link.token < value; });
        if (it == _links.end() || it->token != token || !it->linked) {
            return;
        }
        if (_walkDepth > 0) {
            End(*it);
            return;
        }
        it->linked = false;
        --_linkedCount;
        // The payload may own handles to other links of this list, so it dies only after the
        // list is whole again.
        Payload ended = std::move(it->payload);
        _links.erase(it);
    }

    /// Ends a link met during a walk (a one-shot timer that fired, a completed subscriber).
    void End(Link& link) noexcept {
        if (link.linked) {
            link.linked = false;
            --_linkedCount;
            _hasEnded = true;
        }
    }

    /// Calls `visit(Link&)` for every link that exists now and is still linked at its turn.
    template <class Visit>
    void Walk(Visit&& visit) {
        WalkGuard guard(*this);
        const std::size_t count = _links.size();
        for (std::size_t i = 0; i < count; ++i) {
            Link& link = _links[i];
            if (link.linked) {
                visit(link);
            }
        }
    }

    std::size_t LinkedCount() const noexcept { return _linkedCount; }
    bool IsWalking() const noexcept { return _walkDepth > 0; }

private:
    class WalkGuard {
    public:
        explicit WalkGuard(LinkList& list) noexcept : _list(list) { ++_list._walkDepth; }
        ~WalkGuard() {
            if (--_list._walkDepth == 0 && _list._hasEnded) {
                _list.Compact();
            }
        }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        LinkList& _list;
    };

    void Compact() noexcept {
        _hasEnded = false;
        std::vector<Payload> ended;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _links.size(); ++i) {
            if (_links[i].linked) {
                if (kept != i) {
                    _links[kept] = std::move(_links[i]);
                }
                ++kept;
            } else {
                ended.push_back(std::move(_links[i].payload));
            }
        }
        _links.erase(_links.begin() + static_cast<std::ptrdiff_t>(kept), _links.end());
    }  // `ended` is destroyed here, when the list is consistent again

    std::deque<Link> _links;
    std::uint64_t _nextToken = 1;
    std::size_t _linkedCount = 0;
    int _walkDepth = 0;
    bool _hasEnded = false;
};

}  // namespace kit::rx::detail
