#pragma once
// Mesa's llvmpipe shades a frame on threads of its own ("llvmpipe-0", "llvmpipe-1", ...) while
// the game's thread waits for them. When the game may run on no more CPUs than the rasteriser
// has threads (a small virtual machine, or a run pinned with taskset), the kernel often wakes
// two of them on the same CPU and leaves the other idle: that frame then takes half as long
// again. Keeping each rasteriser thread on a CPU of its own removes those frames.
//
//   PinRasteriserThreads();   // once the GL context (and with it the threads) exists

#include <string>
#include <vector>

namespace engine {

struct ThreadName {
    int Id = 0;  ///< the thread's id (a Linux tid)
    std::string Name;
};

struct ThreadPin {
    int Id = 0;
    int Cpu = 0;
    bool operator==(const ThreadPin&) const = default;
};

/// The rasteriser's threads' number (the N of "llvmpipe-N"); -1 for any other thread.
int RasteriserThreadNumber(const std::string& name);

/// Which CPU each rasteriser thread is kept on: thread N on allowedCpus[N % size], so that
/// neighbouring threads never share a CPU while there are CPUs left. Nothing when the
/// rasteriser has fewer threads than the allowed CPUs (the kernel then has room to spread
/// them), when it has fewer than two, or when there is one CPU.
std::vector<ThreadPin> PlanRasteriserPins(const std::vector<ThreadName>& threads,
                                          const std::vector<int>& allowedCpus);

/// Applies the plan to this process's threads; returns how many were pinned (0 where threads
/// cannot be listed or pinned, as in the browser).
int PinRasteriserThreads();

}  // namespace engine
