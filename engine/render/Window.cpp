/*
 * Opens an SDL window with its GL context and tracks the size and place the window has. The
 * constructor tries video drivers in turn; for each one that starts, CreateWindowAndContext sets
 * the GL attributes, creates the window at the place ChoosePlace works out, then creates the
 * context. After that PollEvents has to run regularly, because size and move events are what
 * refresh the cached size and the windowed place. Pixel sizes, full screen state and refresh rate
 * are asked of SDL at each call instead.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include "engine/render/GlApi.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Starts SDL video, with the named driver when one is given (null: SDL's own choice, which
// honours SDL_VIDEODRIVER). Returns SDL's reason on failure.
bool StartVideo(const char* driver, std::string& failure) {
    if (driver != nullptr) {
        // Overrides SDL_VIDEODRIVER, which would otherwise win over the hint.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (driver != nullptr) {
        // The hint has done its work once SDL has started; left in place it would force this
        // driver on later starts too.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!ok) {
        failure = std::string("Cannot start the video system: ") + SDL_GetError();
    }
    return ok;
}

// The usable area of every display (the desktop without panels and docks).
std::vector<WindowRect> UsableDisplays() {
    std::vector<WindowRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        // Displays that SDL cannot measure or that have no area are skipped, so the list can be
        // empty and its indices need not match SDL's.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
            displays.push_back({r.x, r.y, r.w, r.h});
        }
    }
    return displays;
}

}  // namespace

Window::Window(const WindowSettings& settings)
    : _width(settings.Width), _height(settings.Height), _offscreen(settings.Offscreen) {
    // A visible window uses SDL's choice of driver. An offscreen one also tries SDL's
    // "offscreen" driver, which makes GL contexts through EGL with no display at all: first
    // when the user chose no driver, last when the chosen one (say "dummy") has no GL.
    std::vector<const char*> drivers{nullptr};
    // Once video is running its driver is fixed, so only the plain attempt is made. Otherwise an
    // offscreen window tries "offscreen" then SDL's choice, or, with SDL_VIDEODRIVER=dummy, dummy
    // then "offscreen".
    if (settings.Offscreen && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
            drivers.insert(drivers.begin(), "offscreen");
        } else {
            drivers.push_back("offscreen");
        }
    }
    std::string failure;
    for (const char* driver : drivers) {
        if (!StartVideo(driver, failure)) {
            continue;
        }
        try {
            CreateWindowAndContext(settings);
            // The video subsystem stays started here; the destructor gives it back.
            return;
        } catch (const std::runtime_error& e) {
            failure = e.what();
            // No destructor runs for a constructor that throws, and the next driver can only start
            // once this one has shut down.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    // Each failed attempt overwrites the reason, so the last driver's is reported.
    throw std::runtime_error(failure);
}

void Window::CreateWindowAndContext(const WindowSettings& settings) {
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gl::ContextMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::ContextMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gl::EsContext ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = settings.Offscreen
                       ? SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN
                       : SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.FullScreen && !settings.Offscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Stored before the window exists: a window that opens in full screen is skipped by
    // NoteWindowedPlace and keeps this as its windowed place.
    _windowed = settings.Offscreen ? WindowRect{0, 0, settings.Width, settings.Height}
                                   : ChoosePlace(settings);
    _window = SDL_CreateWindow(settings.Title.c_str(), _windowed.X, _windowed.Y, _windowed.Width,
                               _windowed.Height, flags);
    if (_window == nullptr) {
        throw std::runtime_error("Cannot open the game window: " + std::string(SDL_GetError()));
    }
    // The window manager may grant another size than the one asked for.
    SDL_GetWindowSize(_window, &_width, &_height);
    if (!settings.Offscreen) {
        SDL_SetWindowMinimumSize(_window, WindowPlacement::MinimumSide,
                                 WindowPlacement::MinimumSide);
        NoteWindowedPlace();
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        // Copied first, because destroying the window may replace SDL's error text. The null
        // pointer leaves the object ready for an attempt with the next driver.
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(_window);
        _window = nullptr;
        throw std::runtime_error("Cannot create an OpenGL 3.3 context: " + reason);
    }
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just set.
    SDL_GL_SetSwapInterval(settings.VSync && !settings.Offscreen ? 1 : 0);
}

WindowRect Window::ChoosePlace(const WindowSettings& settings) {
    const std::vector<WindowRect> displays = UsableDisplays();
    // Comes before the check for no displays, since OntoDisplays handles an empty list itself.
    if (settings.Placement) {
        return WindowPlacement::OntoDisplays(*settings.Placement, displays);
    }
    if (displays.empty()) {
        return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                settings.Width, settings.Height};
    }
    // On the first display, as SDL's centred windows open.
    const WindowRect& first = displays.front();
    if (settings.FitDisplay) {
        return WindowPlacement::FirstWindow(first);
    }
    // Centres the requested size: 540 x 960 on a usable area of 1920 x 1040 at 0, 0 opens at 690,
    // 40.
    return {first.X + (first.Width - settings.Width) / 2,
            first.Y + (first.Height - settings.Height) / 2, settings.Width, settings.Height};
}

// Records position and size only in the plain windowed state. Full screen, minimised and maximised
// windows leave the last record alone, so there is still a place to restore.
void Window::NoteWindowedPlace() {
    const Uint32 flags = SDL_GetWindowFlags(_window);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    WindowRect place;
    SDL_GetWindowPosition(_window, &place.X, &place.Y);
    SDL_GetWindowSize(_window, &place.Width, &place.Height);
    if (place.Width > 0 && place.Height > 0) {
        _windowed = place;
    }
}

bool Window::IsFullScreen() const {
    // SDL's desktop full screen flag contains this bit, so the test covers that mode as well.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Asks for the window's own display mode, then for the current mode of the display it is on. SDL
// gives 0 for an unknown rate, hence the tests; the result is always positive, so callers may
// divide by it.
int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

Window::~Window() {
    // Taken down in reverse order of creation: the context needs its window, and both need the
    // video subsystem.
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Drains the whole queue even after a quit event. Only the call that meets the quit returns false;
// the next starts from true again, so the caller must act on the result.
bool Window::PollEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        // The listener runs before the cached size changes, so Width and Height read inside it
        // during a size event are still the old ones.
        if (_listener) {
            _listener(e);
        }
        if (e.type == SDL_QUIT) {
            open = false;
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            _width = e.window.data1;
            _height = e.window.data2;
            // Entering full screen changes the size too; NoteWindowedPlace filters that out.
            NoteWindowedPlace();
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MOVED) {
            NoteWindowedPlace();
        }
    }
    return open;
}

int Window::DrawableWidth() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

std::string Window::VideoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    // SDL returns null while no driver is running, and a std::string must not be built from null.
    return name != nullptr ? name : "";
}

void Window::Clear(Color color) {
    // Drawing may have left another framebuffer bound. The window's own stays bound afterwards,
    // with the viewport covering all its pixels, ready for the next draw calls.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, DrawableWidth(), DrawableHeight());
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

bool Window::SetDesktopFullScreen(bool fullScreen) {
    // A static method has no window of its own, so it takes the one whose context is current on
    // the calling thread.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    // A hidden window only carries an offscreen context; full screen would show it.
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) != 0) {
        return false;
    }
    return SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

}  // namespace engine
