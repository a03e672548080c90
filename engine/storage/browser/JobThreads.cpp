#include "engine/storage/BackgroundJobs.h"

namespace engine {

// The browser build has no threads: the page's one thread is the main thread.
bool BackgroundJobs::LowerCurrentThreadPriority() {
    return false;
}

// The job stays with its entry and runs at the start of the next Poll.
bool BackgroundJobs::LaunchThread(JoiningThread&, std::function<void()>&) {
    return false;
}

}  // namespace engine
