/*
 * Recognises rasteriser threads by name and works out a CPU for each, purely by computation;
 * applying the plan is left to the caller. The planner filters the thread list through the name
 * parser, then sorts threads and CPUs, so the order of its inputs does not affect the plan.
 */
#include "engine/render/RasteriserThreads.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

int RasteriserThreadNumber(const std::string& name) {
    constexpr std::string_view prefix = "llvmpipe-";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return -1;
    }
    int number = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // Tested before the multiplication, so number peaks at 100000 * 10 + 9 = 1000009 and
        // cannot overflow.
        if (std::isdigit(c) == 0 || number > 100000) {
            return -1;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

std::vector<ThreadPin> PlanRasteriserPins(const std::vector<ThreadName>& threads,
                                          const std::vector<int>& allowedCpus) {
    std::vector<std::pair<int, int>> rasterisers;  // (number, id)
    for (const ThreadName& t : threads) {
        if (const int number = RasteriserThreadNumber(t.Name); number >= 0) {
            rasterisers.emplace_back(number, t.Id);
        }
    }
    std::vector<ThreadPin> pins;
    if (allowedCpus.size() < 2 || rasterisers.size() < 2 ||
        rasterisers.size() < allowedCpus.size()) {
        return pins;
    }
    std::vector<int> cpus = allowedCpus;
    std::sort(cpus.begin(), cpus.end());
    std::sort(rasterisers.begin(), rasterisers.end());
    for (const auto& [number, id] : rasterisers) {
        // With CPUs {2, 5}, threads 0, 1 and 2 go to 2, 5 and 2.
        pins.push_back({id, cpus[static_cast<std::size_t>(number) % cpus.size()]});
    }
    return pins;
}

}  // namespace engine
