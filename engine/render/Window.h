// Window: an SDL2 window with an OpenGL 3.3 core context.
//  [X] Platform: desktop window, resizable, portrait by default; close button and quit events.
//  [X] High DPI: the drawable (pixel) size may be larger than the window size in screen points.
//  [X] Offscreen: a hidden window whose only use is its GL context; prefers SDL's "offscreen"
//      video driver (EGL, no display needed) and falls back to the default driver.
//  [X] Desktop full screen of the visible window, switched on and off at run time.
//  [X] First size fitted to the display; a remembered place brought back onto a display.
//  [X] The display's refresh rate, for a loop that paces itself.
//  [ ] Display selection.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/WindowPlacement.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string Title = "Snipfall";
    int Width = 540;
    int Height = 960;
    /// No visible window: only a GL context, for drawing into offscreen frames.
    bool Offscreen = false;
    /// Waits for the display's refresh when presenting (visible windows only).
    bool VSync = true;
    /// Visible windows: Width x Height give way to WindowPlacement::FirstWindow on the display
    /// the window opens on.
    bool FitDisplay = false;
    /// Visible windows: the windowed place to open at (brought onto a display first); wins over
    /// the size and FitDisplay.
    std::optional<WindowRect> Placement;
    /// Visible windows: opens in desktop full screen.
    bool FullScreen = false;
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
    void SetEventListener(std::function<void(const SDL_Event&)> listener) {
        _listener = std::move(listener);
    }
    void Clear(Color color);
    void Present();
    /// Size in screen points (what SDL's mouse events use).
    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Size in pixels of what is drawn; larger than Width x Height on high-DPI screens.
    int DrawableWidth() const;
    int DrawableHeight() const;
    bool IsOffscreen() const { return _offscreen; }
    /// The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string VideoDriver() const;
    /// Switches the visible window with the current GL context to desktop full screen or back;
    /// false when there is none (headless or offscreen runs) or SDL refuses.
    static bool SetDesktopFullScreen(bool fullScreen);
    /// Whether this window is in desktop full screen now.
    bool IsFullScreen() const;
    /// Where the window was last seen while windowed (also while it is full screen), in
    /// screen points; for restoring it at the next start.
    WindowRect WindowedPlacement() const { return _windowed; }
    /// The refresh rate of the window's display in Hz; 60 when the display does not say.
    int RefreshRate() const;

private:
    void CreateWindowAndContext(const WindowSettings& settings);
    /// The place a visible window opens at, from the settings and the displays.
    static WindowRect ChoosePlace(const WindowSettings& settings);
    void NoteWindowedPlace();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _width = 0;
    int _height = 0;
    bool _offscreen = false;
    WindowRect _windowed;
    std::function<void(const SDL_Event&)> _listener;
};

}  // namespace engine
