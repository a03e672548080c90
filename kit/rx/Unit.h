#pragma once
// The value of a stream that only says "it happened" (a one-shot timer, a button click).

namespace kit::rx {

struct Unit {
    friend constexpr bool operator==(Unit, Unit) noexcept { return true; }
};

}  // namespace kit::rx
