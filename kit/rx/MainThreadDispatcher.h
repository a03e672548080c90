#pragma once
// Lets any thread hand work to the main thread. Background jobs Post their continuation; the frame
// loop calls RunPending at the start of every frame on the main thread, which runs, in posting
// order, what was posted before that call. Work posted while RunPending runs (also by the callbacks
// themselves) waits for the next frame, so one frame never loops on its own posts.
// Callbacks still queued when the dispatcher is destroyed are dropped without running; it must
// outlive every thread that posts to it.

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kit::rx {

class MainThreadDispatcher {
public:
    /// The thread that constructs the dispatcher is its main thread.
    MainThreadDispatcher();

    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher(MainThreadDispatcher&&) = delete;
    MainThreadDispatcher& operator=(MainThreadDispatcher&&) = delete;

    /// Queues `action` for the main thread; callable from any thread, also from the main one.
    void Post(std::function<void()> action);

    /// Main thread only: runs what was posted before this call and returns how many ran.
    /// If a callback throws, the exception leaves here and the callbacks after it stay queued,
    /// ahead of newer posts, for the next call.
    std::size_t RunPending();

    /// True on the thread that constructed the dispatcher.
    bool IsMainThread() const noexcept { return std::this_thread::get_id() == _mainThread; }

    /// Callbacks waiting for the next RunPending.
    std::size_t PendingCount() const;

private:
    const std::thread::id _mainThread;
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queue;  // guarded by _mutex
    std::vector<std::function<void()>> _batch;  // main thread only; kept to reuse its capacity
    bool _running = false;
};

}  // namespace kit::rx
