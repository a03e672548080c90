#pragma once
// Where a frame is drawn: a multisampled colour and depth buffer, resolved into a plain colour
// buffer that screenshots read and the window shows. Drawing into our own buffers, in the window
// too, means the window and the offscreen runs draw exactly the same way.

#include "engine/render/GlApi.h"

#include "engine/render/Bitmap.h"

namespace engine {

class FrameBuffer {
public:
    /// samples: wanted multisampling, lowered to what the GL offers (1: none).
    explicit FrameBuffer(int samples);
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    /// Makes the buffers width x height pixels; nothing happens when they already are.
    void Resize(int width, int height);
    /// Binds the buffer that drawing goes to.
    void BindForDrawing() const;
    /// Copies the drawn (multisampled) frame into the plain colour buffer.
    void Resolve() const;
    /// Copies the resolved frame to the window's back buffer of the given size.
    void BlitToWindow(int windowWidth, int windowHeight) const;
    /// The resolved frame, bottom row first.
    Bitmap ReadPixels() const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    int Samples() const { return _samples; }

private:
    void Release();

    int _samples = 1;
    int _width = 0;
    int _height = 0;
    GLuint _drawFbo = 0;
    GLuint _drawColor = 0;
    GLuint _depth = 0;
    GLuint _resolveFbo = 0;
    GLuint _resolveColor = 0;
};

}  // namespace engine
