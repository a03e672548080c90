#pragma once
// The renderer: once per frame it animates (animators, trails) and draws every live camera of the
// loaded scenes in depth order, then the extra passes (the UI), into a window, into an offscreen
// frame, or nowhere. With the target None there is no GL at all, yet animation, trails and the
// Screen that cameras project with still work, so headless runs behave like windowed ones.
//
// Wiring in the application:
//   Renderer renderer({.Target = ERenderTarget::Window, .Width = 540, .Height = 960});
//   renderer.Attach(runtime);                          // Screen and Renderer services
//   if (Window* w = renderer.GetWindow()) { w->SetEventListener(...); /* PollEvents in Input */ }
//   loop.Add(EFramePhase::Render, [&](float dt) { renderer.Render(runtime, dt); });
//   ... renderer.SaveScreenshot("shot.png") after the last frame.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/HookList.h"
#include "engine/render/Bitmap.h"
#include "engine/render/LineBatch.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderPath.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowPlacement.h"

namespace engine {

class FrameBuffer;
class SceneDrawer;
class SceneRuntime;
class Window;

enum class ERenderTarget {
    Window,     ///< a visible, resizable window
    Offscreen,  ///< a frame of Width x Height pixels that nobody sees (screenshots, tests)
    None,       ///< nothing is drawn and no GL is used
};

struct RendererSettings {
    ERenderTarget Target = ERenderTarget::Window;
    /// The window's size in screen points, the offscreen frame's or the headless screen's in
    /// pixels.
    int Width = Screen::DefaultWidth;
    int Height = Screen::DefaultHeight;
    std::string Title = "Snipfall";
    bool VSync = true;
    /// A visible window's first place: see WindowSettings.
    bool FitDisplay = false;
    std::optional<WindowRect> Placement;
    bool FullScreen = false;
    RenderSettings Look;
};

/// What an extra pass (the UI) is given while the frame is being drawn; the frame buffer is
/// bound and the viewport covers it.
struct RenderPassContext {
    SceneRuntime& Runtime;
    int Width = 0;
    int Height = 0;
    float DeltaTime = 0.0f;
};

/// What a warm-up did: the programs it drew with and the throwaway draws it made.
struct WarmUpCount {
    int Programs = 0;
    int Draws = 0;
};

class Renderer {
public:
    using PassId = HookList<const RenderPassContext&>::Id;

    /// Opens the target; throws std::runtime_error with the reason when no window or GL context
    /// can be made (a None target never fails).
    explicit Renderer(RendererSettings settings);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The renderer, or null with the reason in whyNot when its target cannot be opened here.
    static std::unique_ptr<Renderer> TryCreate(RendererSettings settings, std::string* whyNot);

    /// Makes this renderer and its Screen the runtime's services (cameras find the screen size
    /// there). Render does it too; call it early so that projections before the first frame
    /// use the right size. The renderer must outlive the runtime's use of them, or Detach.
    void Attach(SceneRuntime& runtime);
    void Detach(SceneRuntime& runtime);

    /// One frame: advances animators and trails by deltaTime seconds, then draws every camera
    /// and the extra passes and shows the frame (window) or keeps it (offscreen).
    void Render(SceneRuntime& runtime, float deltaTime);

    /// Writes the last drawn frame as a PNG. Throws std::runtime_error when nothing was drawn
    /// (target None, or before the first frame) or the file cannot be written.
    void SaveScreenshot(const std::filesystem::path& file) const;
    /// The last drawn frame, bottom row first; same errors as SaveScreenshot.
    Bitmap CaptureFrame() const;

    /// Registers a pass drawn after the 3D cameras, in registration order (the UI goes here).
    PassId AddPass(std::function<void(const RenderPassContext&)> pass);
    void RemovePass(PassId id);

    /// Runs draw with a tiny throwaway frame bound (the frame's formats and samples) and waits
    /// for it. Drivers build the machine code of a program for each blend, depth and texture
    /// state at its first draw, which on a CPU rasteriser costs tens of milliseconds: whoever
    /// owns programs draws once with each of its states here, at start, instead of in the first
    /// frame of a play. Nothing drawn here is ever shown. A no-op for the None target.
    void WarmUp(const std::function<WarmUpCount()>& draw);
    /// The warm-ups so far, summed (the scene's programs are warmed when the GL opens).
    const WarmUpCount& WarmedUp() const { return _warmedUp; }

    ERenderTarget Target() const { return _settings.Target; }
    /// False for the None target.
    bool DrawsFrames() const { return _settings.Target != ERenderTarget::None; }
    /// While off, Render only animates, like the None target: a fast headless run can draw just
    /// its last frame for a screenshot. On by default.
    void SetDrawingEnabled(bool enabled) { _drawingEnabled = enabled; }
    bool DrawingEnabled() const { return _drawingEnabled; }
    /// The visible window; null for offscreen and None targets.
    Window* GetWindow() const;
    Screen& GetScreen() { return _screen; }
    const Screen& GetScreen() const { return _screen; }
    RenderSettings& Look() { return _settings.Look; }
    /// Frames drawn so far (Render calls that drew).
    long long FramesDrawn() const { return _framesDrawn; }
    const RenderStats& LastFrameStats() const { return _stats; }
    /// How frames are drawn here: chosen from the GL's renderer string once the context exists
    /// (SNIPFALL_RENDER_PATH forces it); Hardware for the None target.
    ERenderPath Path() const { return _path; }
    /// Samples per pixel of the frame drawn into (1: no multisampling); 0 for the None target.
    int Samples() const;
    /// The GL's renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty for the None target.
    const std::string& GlRenderer() const { return _glRenderer; }
    /// The CPU rasteriser's threads kept each on a CPU of its own (see RasteriserThreads.h).
    int PinnedRasteriserThreads() const { return _pinnedRasteriserThreads; }
    /// Pins llvmpipe's threads where none is pinned yet. A thread takes its name once it first
    /// runs, which on a busy machine may come after the context is made, so the warm-up and the
    /// first MaxPinTries frames ask again; elsewhere (another GL) this does nothing.
    void TryPinRasteriserThreads();
    static constexpr int MaxPinTries = 120;

private:
    void OpenGl();
    void SyncScreenSize();
    void DrawFrame(SceneRuntime& runtime, float deltaTime);
    void CheckCanCapture() const;
    void ReportGlErrors() const;

    RendererSettings _settings;
    Screen _screen;
    std::unique_ptr<Window> _window;
    std::unique_ptr<FrameBuffer> _frame;
    std::unique_ptr<SceneDrawer> _drawer;
    RenderStats _stats;
    RenderList _list;
    LineBatch _lines;
    HookList<const RenderPassContext&> _passes;
    WarmUpCount _warmedUp;
    long long _framesDrawn = 0;
    bool _drawingEnabled = true;
    ERenderPath _path = ERenderPath::Hardware;
    std::string _glRenderer;
    int _pinnedRasteriserThreads = 0;
    int _pinTries = 0;
};

}  // namespace engine
