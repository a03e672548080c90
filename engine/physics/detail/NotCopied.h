#pragma once
// A member that a component copy must not share: links into the physics world (records, the
// world itself) and subscriber lists. Copies start value-initialised, as a fresh component would.

namespace engine::detail {

template <typename T>
struct NotCopied {
    T Value{};

    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
};

}  // namespace engine::detail
