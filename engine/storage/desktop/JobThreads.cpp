#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <thread>
#include <utility>

#include "engine/storage/BackgroundJobs.h"

namespace engine {

bool BackgroundJobs::LowerCurrentThreadPriority() {
    sched_param param{};
    param.sched_priority = 0;
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0) {
        return true;
    }
    // On Linux the nice value of a thread id applies to that thread alone.
    return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19) == 0;
}

bool BackgroundJobs::LaunchThread(JoiningThread& thread, std::function<void()>& body) {
    thread = JoiningThread(std::thread([body = std::move(body)] {
        // Refused priorities change nothing about the job's result, so there is nothing to log.
        LowerCurrentThreadPriority();
        body();
    }));
    body = nullptr;
    return true;
}

}  // namespace engine
