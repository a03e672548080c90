/*
 * On Linux, lists the process's threads and the CPUs open to the caller, has PlanRasteriserPins
 * match them up, and binds each planned thread to its one CPU. On other systems it pins nothing
 * and returns 0.
 */
#include "engine/render/RasteriserThreads.h"

#if defined(__linux__)
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#endif

namespace engine {

#if defined(__linux__)

namespace {

std::vector<ThreadName> ListThreads() {
    std::vector<ThreadName> threads;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
        ThreadName thread;
        try {
            thread.Id = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        // A thread can end between being listed and being read; its name then cannot be read and
        // it is left out.
        std::ifstream comm(entry.path() / "comm");
        if (std::getline(comm, thread.Name)) {
            threads.push_back(thread);
        }
    }
    return threads;
}

std::vector<int> AllowedCpus() {
    std::vector<int> cpus;
    cpu_set_t set;
    CPU_ZERO(&set);
    // On failure the list is empty, so the plan gets no CPUs to work with.
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return cpus;
    }
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set)) {
            cpus.push_back(cpu);
        }
    }
    return cpus;
}

}  // namespace

int PinRasteriserThreads() {
    int pinned = 0;
    for (const ThreadPin& pin : PlanRasteriserPins(ListThreads(), AllowedCpus())) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(pin.Cpu, &set);
        // A refused pin, say for a thread that has ended, is just not counted.
        if (sched_setaffinity(static_cast<pid_t>(pin.Id), sizeof set, &set) == 0) {
            ++pinned;
        }
    }
    return pinned;
}

#else

int PinRasteriserThreads() {
    return 0;
}

#endif

}  // namespace engine
