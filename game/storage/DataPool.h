#pragma once
// A reusable output buffer for the threaded store: the encoded text of one record. Its size is
// fixed when it is made, so saving a level never allocates a large block per save.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace game {

class DataPool {
public:
    /// Bytes of every buffer: 2 MiB, far above the largest level snapshot.
    static constexpr std::size_t BufferSize = 2u * 1024u * 1024u;

    DataPool() : Buffer(BufferSize) {}
    DataPool(const DataPool&) = delete;
    DataPool& operator=(const DataPool&) = delete;

    /// Exactly BufferSize bytes, never resized.
    std::vector<std::byte> Buffer;
    /// Count of the valid bytes at the start of Buffer.
    std::int32_t Position = 0;

    /// The valid bytes.
    std::span<const std::byte> Data() const {
        return std::span<const std::byte>(Buffer.data(), static_cast<std::size_t>(Position));
    }
};

/// Pools are shared with the jobs that fill and write them, so a store that ends while a job
/// runs cannot pull the buffer from under the job's thread.
using DataPoolPtr = std::shared_ptr<DataPool>;

}  // namespace game
