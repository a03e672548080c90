#pragma once
// Numeric helpers: linear remapping and a shuffle that draws from the operating system's
// cryptographic random source.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct CommonExtensions {
    /// Maps value from [from1, to1] onto [from2, to2], without clamping.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
    }
    /// value / max.
    static float Remap01(float value, float max) { return value / max; }

    /// Most elements Shuffle can take: it draws one byte per swap.
    static constexpr std::size_t MaxShuffleCount = 255;

    /// Shuffles list in place (Fisher-Yates over cryptographic random bytes; a byte at or above
    /// the largest multiple of n is drawn again, so every k is equally likely). Throws
    /// std::invalid_argument for more than MaxShuffleCount elements.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        if (list.size() > MaxShuffleCount) {
            throw std::invalid_argument(
                "CommonExtensions::Shuffle: " + std::to_string(list.size()) +
                " elements; it draws single random bytes and shuffles at "
                "most 255, so shuffle indexes in parts instead");
        }
        std::size_t n = list.size();
        while (n > 1) {
            const std::size_t k = DrawBelow(static_cast<std::uint8_t>(n));
            --n;
            std::swap(list[k], list[n]);
        }
    }

private:
    /// A uniform draw in [0, n) from random bytes: draws again while b >= 255 - (255 mod n).
    static std::size_t DrawBelow(std::uint8_t n);
    /// One byte from the operating system's cryptographic source; throws when it fails.
    static std::uint8_t RandomByte();
};

}  // namespace game
