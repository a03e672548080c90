#pragma once
// Where game code asks the application to end. The application wires the handler to
// FrameLoop::RequestQuit at start-up, so a quit ends the loop after the current frame instead of
// tearing the process down from inside a button callback.

#include <functional>

namespace engine {

class QuitRequest {
public:
    using Handler = std::function<void()>;

    /// The code that ends the application; replaces the previous handler.
    void SetHandler(Handler handler) { _handler = std::move(handler); }
    /// Asks the application to end; logs an error when no handler is wired.
    void Quit();
    /// Whether Quit was called at least once.
    bool IsRequested() const { return _requested; }

private:
    Handler _handler;
    bool _requested = false;
};

}  // namespace engine
