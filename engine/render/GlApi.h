#pragma once
// The GL entry points the renderer calls and the context it asks for: libepoxy's loader and a
// GL 3.3 core context on the desktop; the browser's WebGL2 (OpenGL ES 3.0) through emscripten's
// GLES 3 headers there. This is the one place that tells them apart; everything else includes
// this header.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

#if defined(__EMSCRIPTEN__)
/// An OpenGL ES context (WebGL2) rather than a desktop core one.
inline constexpr bool EsContext = true;
inline constexpr int ContextMajor = 3;
inline constexpr int ContextMinor = 0;
/// The current context's version as major * 10 + minor; a WebGL2 context is always ES 3.0.
inline int ContextVersion() {
    return 30;
}
#else
inline constexpr bool EsContext = false;
inline constexpr int ContextMajor = 3;
inline constexpr int ContextMinor = 3;
inline int ContextVersion() {
    return epoxy_gl_version();
}
#endif

}  // namespace engine::gl
