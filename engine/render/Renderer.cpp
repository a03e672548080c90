#include "engine/render/Renderer.h"

#include "engine/render/GlApi.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/GlDriverPin.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RasteriserThreads.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

// The screen size is read from _settings because the parameter has been moved from by then; this
// needs _settings to be declared before _screen.
Renderer::Renderer(RendererSettings settings)
    : _settings(std::move(settings)), _screen(_settings.Width, _settings.Height) {
    if (DrawsFrames()) {
        OpenGl();
    }
}

// Defined here, where Window, FrameBuffer and SceneDrawer are complete types, as deleting through
// unique_ptr requires.
Renderer::~Renderer() = default;

// Turns a failed construction into nullptr and puts the reason in whyNot, which may be null and is
// left untouched on success.
std::unique_ptr<Renderer> Renderer::TryCreate(RendererSettings settings, std::string* whyNot) {
    try {
        return std::make_unique<Renderer>(std::move(settings));
    } catch (const std::exception& e) {
        if (whyNot != nullptr) {
            *whyNot = e.what();
        }
        return nullptr;
    }
}

void Renderer::OpenGl() {
    WindowSettings ws;
    ws.Title = _settings.Title;
    ws.Width = _settings.Width;
    ws.Height = _settings.Height;
    ws.Offscreen = _settings.Target == ERenderTarget::Offscreen;
    ws.VSync = _settings.VSync;
    ws.FitDisplay = _settings.FitDisplay;
    ws.Placement = _settings.Placement;
    ws.FullScreen = _settings.FullScreen;
    _window = std::make_unique<Window>(ws);
    if (const int version = gl::ContextVersion();
        version < gl::ContextMajor * 10 + gl::ContextMinor) {
        throw std::runtime_error("The GL context is version " + std::to_string(version / 10) + "." +
                                 std::to_string(version % 10) +
                                 "; the renderer needs OpenGL 3.3 core.");
    }
    PinGlDriver();
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _glRenderer = name != nullptr ? name : "";
    _path = ChooseRenderPath(_glRenderer, std::getenv(RenderPathVariable));
    // llvmpipe starts its threads with the context.
    TryPinRasteriserThreads();
    // A CPU rasteriser shades, tests and blends every sample: four samples cost it about four
    // times the frame, and the lines and the UI shade their own edge coverage anyway.
    _frame = std::make_unique<FrameBuffer>(
        _path == ERenderPath::Software ? 1 : _settings.Look.MsaaSamples);
    _drawer = std::make_unique<SceneDrawer>(_path);
    SyncScreenSize();
    // The frame's buffers are made and touched now: a first frame that allocates and clears
    // fresh memory pays the page faults of several megabytes.
    _frame->Resize(_screen.Width(), _screen.Height());
    _frame->BindForDrawing();
    glViewport(0, 0, _screen.Width(), _screen.Height());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    WarmUp([this] { return _drawer->WarmUp(_settings.Look); });
}

void Renderer::WarmUp(const std::function<WarmUpCount()>& draw) {
    if (!DrawsFrames()) {
        return;
    }
    FrameBuffer scratch(_frame->Samples());
    scratch.Resize(4, 4);
    scratch.BindForDrawing();
    glViewport(0, 0, 4, 4);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const WarmUpCount done = draw();
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _warmedUp.Programs += done.Programs;
    _warmedUp.Draws += done.Draws;
    // The rasteriser's threads have drawn by now, and have taken their names.
    TryPinRasteriserThreads();
}

void Renderer::TryPinRasteriserThreads() {
    if (_pinnedRasteriserThreads > 0 || _pinTries >= MaxPinTries ||
        _glRenderer.find("llvmpipe") == std::string::npos) {
        return;
    }
    ++_pinTries;
    _pinnedRasteriserThreads = PinRasteriserThreads();
}

void Renderer::Attach(SceneRuntime& runtime) {
    if (runtime.GetService<Screen>() != &_screen) {
        runtime.SetService<Screen>(&_screen);
    }
    if (runtime.GetService<Renderer>() != this) {
        runtime.SetService<Renderer>(this);
    }
}

// Clears a service only while it still points here, so detaching late does not remove another
// renderer that has attached since.
void Renderer::Detach(SceneRuntime& runtime) {
    if (runtime.GetService<Screen>() == &_screen) {
        runtime.SetService<Screen>(nullptr);
    }
    if (runtime.GetService<Renderer>() == this) {
        runtime.SetService<Renderer>(nullptr);
    }
}

// An offscreen run has a _window too, for its context, but callers get null for it.
Window* Renderer::GetWindow() const {
    return _settings.Target == ERenderTarget::Window ? _window.get() : nullptr;
}

int Renderer::Samples() const {
    return _frame ? _frame->Samples() : 0;
}

Renderer::PassId Renderer::AddPass(std::function<void(const RenderPassContext&)> pass) {
    return _passes.Add(std::move(pass));
}

void Renderer::RemovePass(PassId id) {
    _passes.Remove(id);
}

void Renderer::SyncScreenSize() {
    if (_settings.Target == ERenderTarget::Window) {
        // A minimised window reports a zero drawable; keep the last size until it comes back.
        const int w = _window->DrawableWidth();
        const int h = _window->DrawableHeight();
        if (w > 0 && h > 0) {
            _screen.SetSize(w, h);
        }
    } else {
        _screen.SetSize(_settings.Width, _settings.Height);
    }
}

void Renderer::Render(SceneRuntime& runtime, float deltaTime) {
    Attach(runtime);
    _list.Collect(runtime);
    for (Animator* animator : _list.Animators) {
        animator->Advance(deltaTime);
    }
    for (TrailRenderer* trail : _list.Trails) {
        trail->Advance(deltaTime);
    }
    if (DrawsFrames() && _drawingEnabled) {
        TryPinRasteriserThreads();
        DrawFrame(runtime, deltaTime);
    }
}

void Renderer::DrawFrame(SceneRuntime& runtime, float deltaTime) {
    SyncScreenSize();
    const int w = _screen.Width();
    const int h = _screen.Height();
    _frame->Resize(w, h);
    _frame->BindForDrawing();
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    _lines.Clear();
    for (const LineRenderer* line : _list.Lines) {
        _lines.AddLine(*line);
    }
    for (const TrailRenderer* trail : _list.Trails) {
        _lines.AddTrail(*trail);
    }
    _drawer->UploadLines(_lines);

    _stats = {};
    for (const Camera* camera : _list.Cameras) {
        _drawer->DrawCamera(*camera, _list, _lines, _settings.Look, _stats);
    }
    glViewport(0, 0, w, h);
    _passes.Call(RenderPassContext{runtime, w, h, deltaTime});

    _frame->Resolve();
    if (_settings.Target == ERenderTarget::Window) {
        _frame->BlitToWindow(w, h);
        _window->Present();
    } else if (_path == ERenderPath::Software) {
        // A CPU rasteriser bins the frame and shades it on its own threads, later: without a
        // present (or the hardware path's resolve) to wait on, frames would pile up behind the
        // game and their cost would land in no frame at all.
        glFinish();
    }
    ++_framesDrawn;
    ReportGlErrors();
}

void Renderer::ReportGlErrors() const {
    // Checked once a frame rather than after every call: enough to notice, cheap enough to keep.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return;
    }
    // GL can hold several error flags at once; draining them keeps this frame's errors from being
    // blamed on the next.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The key contains the code, so a different error still gets its own message.
    Log::Once(ELogLevel::Error, "Renderer.GlError." + std::to_string(error),
              "[Renderer] The GL reported error " + std::to_string(error) +
                  " while drawing a frame (frame " + std::to_string(_framesDrawn) +
                  "); the picture may be wrong. Extra passes are the usual suspects.");
}

void Renderer::CheckCanCapture() const {
    // Tested first because a run that draws nothing also has zero frames, and advice to run one
    // more would not help there.
    if (!DrawsFrames()) {
        throw std::runtime_error(
            "Cannot take a screenshot: this run draws nothing (render target \"none\"). "
            "Run with a window or with offscreen rendering to take one.");
    }
    if (_framesDrawn == 0) {
        throw std::runtime_error(
            "Cannot take a screenshot before the first frame is drawn; run at least one frame.");
    }
}

Bitmap Renderer::CaptureFrame() const {
    CheckCanCapture();
    return _frame->ReadPixels();
}

void Renderer::SaveScreenshot(const std::filesystem::path& file) const {
    CaptureFrame().SavePng(file);
}

}  // namespace engine
