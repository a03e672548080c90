#pragma once
// Replaces the global operator new and delete of a test program with ones that count every
// allocation, for the "a steady frame allocates nothing" checks. Include it in exactly one file of
// a test program: the replacements are definitions.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace testsupport {
/// Allocations made through operator new since the program started.
inline std::atomic<std::size_t> allocationCount{0};
}  // namespace testsupport

// GCC cannot see that these replacements pair malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    testsupport::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size); memory != nullptr) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
// The standard library's temporary buffers use these; left alone they would pair the
// sanitizer's allocation with the free below.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    testsupport::allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept { std::free(memory); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

#pragma GCC diagnostic pop

using testsupport::allocationCount;
