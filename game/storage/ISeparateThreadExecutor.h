#pragma once
// Runs one job on a background thread and hands its outcome back on the main thread.
// ISeparateThreadExecutor<T> delivers the job's result; ISeparateThreadExecutor<> (T = void)
// only reports that the job finished. A job that throws has its error text logged by the
// executor and onError called instead of the continuation, so a caller can release what the
// job held. Execute belongs to the main thread.

#include <functional>
#include <string>
#include <utility>

namespace game {

/// Receives the error text of a job that threw, on the main thread.
using ExecutorErrorAction = std::function<void(const std::string& errorText)>;

template <typename T = void>
class ISeparateThreadExecutor {
public:
    virtual ~ISeparateThreadExecutor() = default;

    /// Runs val on a new background thread; later, on the main thread, calls mainThreadAction
    /// with its result, or onError (if given) when val threw.
    void Execute(std::function<T()> val, std::function<void(T)> mainThreadAction,
                 ExecutorErrorAction onError = {}) {
        Run(std::move(val), std::move(mainThreadAction), std::move(onError));
    }

protected:
    virtual void Run(std::function<T()> val, std::function<void(T)> mainThreadAction,
                     ExecutorErrorAction onError) = 0;
};

template <>
class ISeparateThreadExecutor<void> {
public:
    virtual ~ISeparateThreadExecutor() = default;

    /// Runs action on a new background thread; later, on the main thread, calls
    /// mainThreadAction, or onError (if given) when action threw.
    void Execute(std::function<void()> action, std::function<void()> mainThreadAction,
                 ExecutorErrorAction onError = {}) {
        Run(std::move(action), std::move(mainThreadAction), std::move(onError));
    }

protected:
    virtual void Run(std::function<void()> action, std::function<void()> mainThreadAction,
                     ExecutorErrorAction onError) = 0;
};

}  // namespace game
