/*
 * Turns the kernel's random bytes into evenly spread indexes for Shuffle, discarding bytes that
 * would favour low results.
 */
#include "game/world/CommonExtensions.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

namespace game {

std::size_t CommonExtensions::DrawBelow(std::uint8_t n) {
    // For n = 10 the limit is 250: bytes 250 to 255 are redrawn, leaving 25 bytes per remainder. n
    // must not be 0.
    const unsigned limit = 255U - (255U % n);
    unsigned b = RandomByte();
    while (b >= limit) {
        b = RandomByte();
    }
    return b % n;
}

std::uint8_t CommonExtensions::RandomByte() {
    std::uint8_t byte = 0;
    for (;;) {
        const ssize_t got = ::getrandom(&byte, 1, 0);
        if (got == 1) {
            return byte;
        }
        // EINTR means a signal interrupted the call, so the loop tries again.
        if (got < 0 && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(),
                                    "CommonExtensions::Shuffle: the system's random source failed");
        }
    }
}

}  // namespace game
