/*
 * Draws frames off screen and passes them on to the window or to a CPU image. Resize comes first,
 * since it makes the buffers the other calls use. A frame then goes through BindForDrawing, the
 * draw calls and Resolve, after which BlitToWindow and ReadPixels both take the resolved buffer.
 * With one sample there is no separate draw buffer, so Resolve has nothing to copy. These calls
 * leave their own framebuffer bindings behind, so BindForDrawing is needed again before the next
 * frame.
 */
#include "engine/render/FrameBuffer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Tests whichever framebuffer is bound to GL_FRAMEBUFFER, so call it after the attachments are
// made and before another one is bound; which only words the message.
void CheckComplete(const char* which) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(std::string("The GL cannot draw into the ") + which +
                                 " frame buffer (status " + std::to_string(status) +
                                 "); the driver lacks RGBA8 or 24-bit depth render buffers.");
    }
}

GLuint MakeRenderbuffer(int samples, GLenum format, int width, int height) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
    return rb;
}

}  // namespace

FrameBuffer::FrameBuffer(int samples) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when it
    // falls below the lower one. With a GL limit of 4, a request for 8 gives 4 and a request for 0
    // gives 1.
    _samples = std::clamp(samples, 1, std::max(1, static_cast<int>(most)));
}

FrameBuffer::~FrameBuffer() {
    Release();
}

void FrameBuffer::Release() {
    const GLuint fbos[] = {_drawFbo, _resolveFbo};
    const GLuint rbs[] = {_drawColor, _depth, _resolveColor};
    // GL ignores the name 0 here, so this also works before the first Resize and for the draw
    // buffers that a single-sample frame leaves unmade.
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
    _drawFbo = _resolveFbo = _drawColor = _depth = _resolveColor = 0;
}

void FrameBuffer::Resize(int width, int height) {
    // The _resolveFbo test lets the first call through even when the size asked for equals the
    // initial 0 x 0.
    if (width == _width && height == _height && _resolveFbo != 0) {
        return;
    }
    Release();
    _width = width;
    _height = height;

    glGenFramebuffers(1, &_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    _resolveColor = MakeRenderbuffer(1, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColor);
    if (_samples == 1) {
        // Without multisampling the frame is drawn straight into the resolved buffer.
        _depth = MakeRenderbuffer(1, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        CheckComplete("frame");
        return;
    }
    CheckComplete("resolved");

    glGenFramebuffers(1, &_drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    _drawColor = MakeRenderbuffer(_samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _drawColor);
    // Depth needs the same sample count as the colour buffer, or the framebuffer is incomplete.
    _depth = MakeRenderbuffer(_samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    CheckComplete("multisampled");
}

void FrameBuffer::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _samples > 1 ? _drawFbo : _resolveFbo);
}

void FrameBuffer::Resolve() const {
    if (_samples == 1) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    // A multisampled source must be blitted between rectangles of equal size, so any scaling waits
    // for BlitToWindow.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void FrameBuffer::BlitToWindow(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
}

Bitmap FrameBuffer::ReadPixels() const {
    Bitmap image(_width, _height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo);
    // Rows are written without padding, matching a tightly packed RGBA image.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    // A frame is opaque; blended lines leave partial alpha behind that a PNG viewer would show
    // as holes.
    std::vector<std::uint8_t>& bytes = image.Bytes();
    // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on.
    for (std::size_t i = 3; i < bytes.size(); i += 4) {
        bytes[i] = 255;
    }
    return image;
}

}  // namespace engine
