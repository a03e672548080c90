// Window: an SDL2 window with an OpenGL 3.3 core context.
//  [X] Platform: desktop window, resizable, portrait by default; close button and quit events.
//  [X] Renderer: clears to the background colour and presents once per frame.
//  [ ] Drawing of scenes comes with the renderer.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string Title = "Snipfall";
    int Width = 540;
    int Height = 960;
};

class Window {
public:
    /// Opens the window; throws std::runtime_error with SDL's reason when that fails.
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles pending window events and hands each to the listener (input takes pointer and
    /// key events from there); returns false once the user asked to close.
    bool PollEvents();
    void SetEventListener(std::function<void(const SDL_Event&)> listener) { _listener = std::move(listener); }
    void Clear(Color color);
    void Present();
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _width = 0;
    int _height = 0;
    std::function<void(const SDL_Event&)> _listener;
};

}  // namespace engine
