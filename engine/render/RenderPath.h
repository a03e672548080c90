#pragma once
// How frames are drawn. A GPU multisamples for free; a rasteriser that runs on the CPU (Mesa's
// llvmpipe in virtual machines, remote desktops and CI) pays for every sample in every pixel, so
// there the frame is drawn with one sample and the thin things keep clean edges by shading their
// own coverage (the line and UI shaders already do).
//
//   ChooseRenderPath(glRendererString, std::getenv(RenderPathVariable))

#include <optional>
#include <string_view>

namespace engine {

enum class ERenderPath {
    Hardware,  ///< a GPU: multisampled frames
    Software,  ///< a CPU rasteriser: one sample a pixel, nothing drawn twice that can be spared
};

/// The environment variable that forces a path ("hardware" or "software"), for tests and for
/// drivers that the detection gets wrong.
inline constexpr const char* RenderPathVariable = "SNIPFALL_RENDER_PATH";

/// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool IsSoftwareRenderer(std::string_view glRenderer);

/// "hardware" or "software" (any case); nullopt for anything else.
std::optional<ERenderPath> ParseRenderPath(std::string_view name);

/// The forced path when overrideValue names one, else the one the renderer string calls for.
/// A value that names no path is logged once and ignored.
ERenderPath ChooseRenderPath(std::string_view glRenderer, const char* overrideValue);

const char* RenderPathName(ERenderPath path);

}  // namespace engine
