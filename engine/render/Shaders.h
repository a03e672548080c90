#pragma once
// The GLSL 3.30 sources of the renderer's programs: lit and unlit meshes, camera-facing line and
// trail bands, and the sky gradient. Shading is done in linear light and written back in display
// (gamma 2.2) values, so an unlit colour comes out exactly as it was given.

#include <string>

namespace engine::shaders {

/// Most directional lights a mesh is lit by; further lights are ignored.
inline constexpr int MaxLights = 4;

extern const char* const MeshVertex;
extern const char* const MeshFragment;
/// MeshFragment's unlit colours only, for the software path.
extern const char* const MeshUnlitFragment;
extern const char* const LineVertex;
extern const char* const LineFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
/// The source with "#define name" put right after its #version line.
std::string WithDefine(const char* source, const char* name);
extern const char* const SkyGridVertex;
extern const char* const SkyGridFragment;
/// Cells of the sky grid across and up the viewport.
inline constexpr int SkyGridColumns = 8;
inline constexpr int SkyGridRows = 64;

}  // namespace engine::shaders
