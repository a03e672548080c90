/*
 * Hands out component and filter ids from two separate counters.
 */
#include "kit/ecs/ComponentType.h"

#include <atomic>

namespace kit::ecs::detail {

std::uint32_t NextComponentTypeId() {
    static std::atomic<std::uint32_t> next{0};
    // Relaxed order is enough, since only the number's uniqueness matters.
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::uint32_t NextFilterTypeId() {
    static std::atomic<std::uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace kit::ecs::detail
