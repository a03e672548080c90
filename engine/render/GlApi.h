#pragma once
// The GL entry points the renderer calls: libepoxy's loader on the desktop (GL 3.3 core), the
// browser's WebGL2 through emscripten's GLES 3 headers. This is the one place that tells them
// apart; everything else includes this header.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
