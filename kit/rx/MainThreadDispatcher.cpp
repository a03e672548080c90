/*
 * Passes callbacks from any thread to the thread that built the dispatcher. Post appends to _queue
 * under the mutex; RunPending swaps that list into _batch and runs it without the lock, so
 * callbacks can Post without deadlocking.
 */
#include "kit/rx/MainThreadDispatcher.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace kit::rx {

MainThreadDispatcher::MainThreadDispatcher() : _mainThread(std::this_thread::get_id()) {}

void MainThreadDispatcher::Post(std::function<void()> action) {
    if (!action) {
        throw std::invalid_argument("MainThreadDispatcher::Post needs a callable");
    }
    const std::lock_guard<std::mutex> lock(_mutex);
    _queue.push_back(std::move(action));
}

std::size_t MainThreadDispatcher::RunPending() {
    if (!IsMainThread()) {
        throw std::logic_error(
            "MainThreadDispatcher::RunPending was called off the main thread; only the frame loop "
            "on the main thread may run posted work (other threads use Post)");
    }
    // The flag needs no lock, as only the main thread gets this far; a nested call would swap
    // _batch while the outer loop is reading it.
    if (_running) {
        throw std::logic_error(
            "MainThreadDispatcher::RunPending was called from inside a posted callback; post the "
            "work instead and it runs next frame");
    }
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _queue.swap(_batch);  // _batch is empty here; both keep their capacity
    }
    _running = true;
    std::size_t index = 0;
    try {
        for (; index < _batch.size(); ++index) {
            std::function<void()> action = std::move(_batch[index]);
            action();
        }
    } catch (...) {
        const std::lock_guard<std::mutex> lock(_mutex);
        // With A, B and C in the batch and B throwing, index is 1: C returns to the front of
        // _queue, and B is not run again.
        _queue.insert(
            _queue.begin(),
            std::make_move_iterator(_batch.begin() + static_cast<std::ptrdiff_t>(index) + 1),
            std::make_move_iterator(_batch.end()));
        _batch.clear();
        _running = false;
        throw;
    }
    _batch.clear();
    _running = false;
    return index;
}

std::size_t MainThreadDispatcher::PendingCount() const {
    const std::lock_guard<std::mutex> lock(_mutex);
    // During RunPending this leaves out the batch being run.
    return _queue.size();
}

}  // namespace kit::rx
